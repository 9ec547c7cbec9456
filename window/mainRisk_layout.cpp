// Builds the window's controls by walking the control list in its creation order, then gives
// the tab stops and the screen reader's names that the rows hold. Later controls are drawn
// over earlier ones.

#include <algorithm>
#include <map>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls/glyphs.h"
#include "desktop/application/layout_fonts.h"
#include "layout/calculator_layout.h"
#include "scoring/risk_model.h"
#include "window/control_makers.h"
#include "window/mainRisk.h"
#include "window/utf8_text.h"

namespace risk {

namespace {

QColor Color(layout::Rgb rgb) {
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

QRect Place(const layout::Rect& r) {
  return {r.Left, r.Top, r.Width, r.Height};
}

QFont Font(const layout::FontSetting& font) {
  return LayoutFont(font.Family, font.PixelSize, font.Bold);
}

}  // namespace

TLabel* MakeControl(QWidget* parent, const layout::Label& row) {
  auto* label = new TLabel(parent);
  label->setAutoSize((row.Settings & layout::FixedSize) == 0);
  if (row.Font) {
    label->setFont(Font(*row.Font));
    if (row.Font->Color) label->setFontColor(Color(*row.Font->Color));
  }
  label->setAlignment((row.Settings & layout::RightJustified) ? Qt::AlignRight : Qt::AlignLeft);
  label->setWordWrap((row.Settings & layout::WordWrapped) != 0);
  label->setTransparent((row.Settings & layout::Transparent) != 0);
  // Placed before it gets its caption, so that auto-size keeps the edge it is justified to.
  label->setGeometry(Place(row.Place));
  label->setCaption(Utf8Text(row.Caption));
  if (!row.Hint.empty()) {
    label->setHint(Utf8Text(row.Hint));
    label->setShowHint(true);
  }
  if (!row.Visible) label->hide();
  return label;
}

TabcLine* MakeControl(QWidget* parent, const layout::Line& row) {
  auto* line = new TabcLine(parent);
  line->setBounds(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
  line->setDirection(row.Direction);
  line->setLineWidth(row.LineWidth);
  return line;
}

TabcBackground* MakeControl(QWidget* parent, const layout::Background& row) {
  auto* background = new TabcBackground(parent);
  background->setGeometry(Place(row.Place));
  background->setColorFrom(Color(row.ColorFrom));
  background->setColorTo(Color(row.ColorTo));
  return background;
}

TSpeedButton* MakeControl(QWidget* parent, const layout::SpeedButton& row) {
  auto* button = new TSpeedButton(parent);
  button->setGeometry(Place(row.Place));
  button->setText(Utf8Text(row.Caption));
  const Glyph glyph = PictureGlyph(row.Picture);
  button->setGlyph(glyph.Normal, glyph.Disabled);
  if (!row.Hint.empty()) button->setToolTip(Utf8Text(row.Hint));
  return button;
}

TTrackBar* MakeControl(QWidget* parent, const layout::TrackBar& row) {
  auto* slider = new TTrackBar(parent);
  const SliderBounds& b = row.Bounds;
  slider->setGeometry(b.Left, b.Top, b.Width, b.Height);
  slider->setMax(b.Max);  // the range stands before the position is set
  slider->setPosition(row.Position);
  slider->setTickMarks(row.Ticks);
  slider->setFrequency(row.Frequency);
  slider->setSelStart(row.SelStart);
  slider->setSelEnd(row.SelEnd);
  return slider;
}

TProgressBar* MakeControl(QWidget* parent, const layout::ProgressBar& row) {
  auto* bar = new TProgressBar(parent);
  bar->setGeometry(Place(row.Place));
  bar->setMax(row.Max);
  bar->setPosition(row.Position);
  return bar;
}

TGroupBox* MakeControl(QWidget* parent, const layout::GroupBox& row) {
  auto* group = new TGroupBox(Utf8Text(row.Caption), parent);
  group->setGeometry(Place(row.Place));
  group->setFont(Font(row.Font));
  return group;
}

TMemo* MakeControl(QWidget* parent, const layout::Memo& row) {
  auto* memo = new TMemo(parent);
  memo->setGeometry(Place(row.Place));
  memo->hide();
  return memo;
}

TBitBtn* MakeControl(QWidget* parent, const layout::BitBtn& row) {
  auto* button = new TBitBtn(row.Kind, parent);
  button->setGeometry(Place(row.Place));
  return button;
}

namespace {

using Form = TmainRiskForm;
// Through an alias: clang-format 14 and 19 space a member pointer declarator differently.
template <typename T>
using MemberOf = T Form::*;

// A control of the list: the member that keeps it, its layout row, and the group it stands in;
// the others stand on the form.
template <typename Row>
struct Part {
  MemberOf<ControlFor<Row>> Member;
  const Row& Layout;
  MemberOf<TGroupBox*> Parent = nullptr;
};

// Every control in creation order.
constexpr std::tuple kParts{
#define RISK_CONTROL(Name, Kind, ...) Part<layout::Kind>{&Form::Name, layout::Name},
#define RISK_CONTROL_IN(Parent, Name, Kind, ...) \
  Part<layout::Kind>{&Form::Name, layout::Name, &Form::Parent},
#include "layout/calculator_controls.h"
#undef RISK_CONTROL
#undef RISK_CONTROL_IN
};

}  // namespace

void TmainRiskForm::BuildLayout() {
  std::vector<std::pair<int, QWidget*>> tabStops;
  std::map<const layout::Label*, TLabel*> labelOf;
  const auto build = [&](const auto& part) {
    QWidget* parent = part.Parent ? this->*part.Parent : static_cast<QWidget*>(this);
    auto* control = MakeControl(parent, part.Layout);
    this->*part.Member = control;
    if constexpr (requires { part.Layout.Tab; }) {
      tabStops.emplace_back(part.Layout.Tab.Order, control);
    }
    if constexpr (std::is_same_v<decltype(control), TLabel*>) labelOf[&part.Layout] = control;
  };
  std::apply([&build](const auto&... part) { (build(part), ...); }, kParts);

  // Tab goes through the rows' tab stops, the lowest order first.
  std::stable_sort(tabStops.begin(), tabStops.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabStops.size(); ++i) {
    setTabOrder(tabStops[i - 1].second, tabStops[i].second);
  }

  // Names for assistive technologies, once every control exists.
  const auto name = [this, &labelOf](const auto& part) {
    const auto& row = part.Layout;
    auto* control = this->*part.Member;
    if constexpr (requires { row.AccessibleName; }) {
      if (!row.AccessibleName.empty()) control->setAccessibleName(Utf8Text(row.AccessibleName));
    }
    if constexpr (requires { row.Heading; }) {
      if (row.Heading) control->setHeading(labelOf.at(row.Heading));
      if (!row.Description.empty()) control->setAccessibleDescription(Utf8Text(row.Description));
    }
  };
  std::apply([&name](const auto&... part) { (name(part), ...); }, kParts);

  // A screen reader tells a position by its scale label, as the read-outs show it.
  for (const auto& [slider, labels] :
       {std::pair{TrackBar1, &ProbabilityLabels}, std::pair{TrackBar2, &ConsequenceLabels},
        std::pair{TrackBar3, &ExposureLabels}}) {
    slider->setValueText([labels](int position) { return labels->value(ScaleIndex(position)); });
  }
}

}  // namespace risk
