// Builds the window's controls by walking the layout table in its creation order. Later
// controls are drawn over earlier ones.

#include <tuple>
#include <utility>

#include "controls/glyphs.h"
#include "desktop/application/layout_fonts.h"
#include "layout/calculator_layout.h"
#include "scoring/risk_model.h"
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

// One maker per kind of row, each setting what its row holds.

TLabel* Make(QWidget* parent, const layout::Label& row) {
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

TabcLine* Make(QWidget* parent, const layout::Line& row) {
  auto* line = new TabcLine(parent);
  line->setBounds(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
  line->setDirection(row.Direction);
  line->setLineWidth(row.LineWidth);
  return line;
}

TabcBackground* Make(QWidget* parent, const layout::Background& row) {
  auto* background = new TabcBackground(parent);
  background->setGeometry(Place(row.Place));
  background->setColorFrom(Color(row.ColorFrom));
  background->setColorTo(Color(row.ColorTo));
  return background;
}

TSpeedButton* Make(QWidget* parent, const layout::SpeedButton& row) {
  auto* button = new TSpeedButton(parent);
  button->setGeometry(Place(row.Place));
  button->setText(Utf8Text(row.Caption));
  const Glyph glyph = PictureGlyph(row.Picture);
  button->setGlyph(glyph.Normal, glyph.Disabled);
  if (!row.Hint.empty()) button->setToolTip(Utf8Text(row.Hint));
  return button;
}

TTrackBar* Make(QWidget* parent, const layout::TrackBar& row) {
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

TProgressBar* Make(QWidget* parent, const layout::ProgressBar& row) {
  auto* bar = new TProgressBar(parent);
  bar->setGeometry(Place(row.Place));
  bar->setMax(row.Max);
  bar->setPosition(row.Position);
  return bar;
}

TGroupBox* Make(QWidget* parent, const layout::GroupBox& row) {
  auto* group = new TGroupBox(Utf8Text(row.Caption), parent);
  group->setGeometry(Place(row.Place));
  group->setFont(Font(row.Font));
  return group;
}

TMemo* Make(QWidget* parent, const layout::Memo& row) {
  auto* memo = new TMemo(parent);
  memo->setGeometry(Place(row.Place));
  memo->hide();
  return memo;
}

TBitBtn* Make(QWidget* parent, const layout::BitBtn& row) {
  auto* button = new TBitBtn(row.Kind, parent);
  button->setGeometry(Place(row.Place));
  return button;
}

using Form = TmainRiskForm;
// Through an alias: clang-format 14 and 19 space a member pointer declarator differently.
template <typename T>
using MemberOf = T Form::*;

// A row of the window's table: the member that keeps the control and its layout row. The
// read-out group's labels name the group as their parent; the others stand on the form.
template <typename Control, typename Row>
struct Part {
  MemberOf<Control*> Member;
  const Row& Layout;
  MemberOf<TGroupBox*> Parent = nullptr;
};

// Every control in creation order: the members beside the layout's rows of the same names.
constexpr std::tuple kParts{
    Part{&Form::Label1, layout::Label1},
    Part{&Form::Label2, layout::Label2},
    Part{&Form::Label3, layout::Label3},
    Part{&Form::Label4, layout::Label4},
    Part{&Form::Label5, layout::Label5},
    Part{&Form::Label6, layout::Label6},
    Part{&Form::Label7, layout::Label7},
    Part{&Form::Label8, layout::Label8},
    Part{&Form::Label9, layout::Label9},
    Part{&Form::Label10, layout::Label10},
    Part{&Form::Label11, layout::Label11},
    Part{&Form::Label12, layout::Label12},
    Part{&Form::abcLine1, layout::abcLine1},
    Part{&Form::abcLine2, layout::abcLine2},
    Part{&Form::abcLine3, layout::abcLine3},
    Part{&Form::Label13, layout::Label13},
    Part{&Form::Label14, layout::Label14},
    Part{&Form::Label15, layout::Label15},
    Part{&Form::Label16, layout::Label16},
    Part{&Form::Label17, layout::Label17},
    Part{&Form::Label18, layout::Label18},
    Part{&Form::Label19, layout::Label19},
    Part{&Form::Label20, layout::Label20},
    Part{&Form::Label21, layout::Label21},
    Part{&Form::Label22, layout::Label22},
    Part{&Form::Label23, layout::Label23},
    Part{&Form::Label24, layout::Label24},
    Part{&Form::abcBackground1, layout::abcBackground1},
    Part{&Form::Label25, layout::Label25},
    Part{&Form::Label26, layout::Label26},
    Part{&Form::Label27, layout::Label27},
    Part{&Form::Label28, layout::Label28},
    Part{&Form::Label29, layout::Label29},
    Part{&Form::Label38, layout::Label38},
    Part{&Form::Label39, layout::Label39},
    Part{&Form::Label40, layout::Label40},
    Part{&Form::SpeedButton1, layout::SpeedButton1},
    Part{&Form::SpeedButton2, layout::SpeedButton2},
    Part{&Form::Label41, layout::Label41},
    Part{&Form::SpeedButton3, layout::SpeedButton3},
    Part{&Form::TrackBar1, layout::TrackBar1},
    Part{&Form::TrackBar2, layout::TrackBar2},
    Part{&Form::TrackBar3, layout::TrackBar3},
    Part{&Form::ProgressBar1, layout::ProgressBar1},
    Part{&Form::GroupBox1, layout::GroupBox1},
    Part{&Form::Label30, layout::Label30, &Form::GroupBox1},
    Part{&Form::Label31, layout::Label31, &Form::GroupBox1},
    Part{&Form::Label32, layout::Label32, &Form::GroupBox1},
    Part{&Form::Label33, layout::Label33, &Form::GroupBox1},
    Part{&Form::Label34, layout::Label34, &Form::GroupBox1},
    Part{&Form::Label35, layout::Label35, &Form::GroupBox1},
    Part{&Form::Label36, layout::Label36, &Form::GroupBox1},
    Part{&Form::Label37, layout::Label37, &Form::GroupBox1},
    Part{&Form::Label42, layout::Label42, &Form::GroupBox1},
    Part{&Form::Memo1, layout::Memo1},
    Part{&Form::BitBtn1, layout::BitBtn1},
    Part{&Form::BitBtn2, layout::BitBtn2},
};

}  // namespace

void TmainRiskForm::BuildLayout() {
  const auto build = [this](const auto& part) {
    QWidget* parent = part.Parent ? this->*part.Parent : static_cast<QWidget*>(this);
    this->*part.Member = Make(parent, part.Layout);
  };
  std::apply([&build](const auto&... part) { (build(part), ...); }, kParts);

  // Tab order: TrackBar1, TrackBar2, TrackBar3, OK, Cancel.
  setTabOrder(TrackBar1, TrackBar2);
  setTabOrder(TrackBar2, TrackBar3);
  setTabOrder(TrackBar3, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);

  // Names for assistive technologies; the layout gives the sliders and read-outs none.
  TrackBar1->setAccessibleName("Probability: debt age in months");
  TrackBar2->setAccessibleName("Consequence");
  TrackBar3->setAccessibleName("Exposure");
  ProgressBar1->setAccessibleName("Risk");
  // A screen reader tells a position by its scale label, as the read-outs show it.
  for (const auto& [slider, labels] :
       {std::pair{TrackBar1, &ProbabilityLabels}, std::pair{TrackBar2, &ConsequenceLabels},
        std::pair{TrackBar3, &ExposureLabels}}) {
    slider->setValueText([labels](int position) { return labels->value(ScaleIndex(position)); });
  }
  // Each read-out is named by its caption, so a screen reader speaks what it shows.
  for (const auto& [readOut, heading, meaning] :
       {std::tuple{Label31, Label30, "Probability"}, std::tuple{Label33, Label32, "Exposure"},
        std::tuple{Label35, Label34, "Consequence"}, std::tuple{Label37, Label36, "Risk score"},
        std::tuple{Label42, Label36, "Risk category"}}) {
    readOut->setHeading(heading);
    readOut->setAccessibleDescription(meaning);
  }
}

}  // namespace risk
