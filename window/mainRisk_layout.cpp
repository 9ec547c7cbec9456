// Builds the window's controls from the layout table, in its creation order. Later controls
// are drawn over earlier ones.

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

TLabel* MakeLabel(QWidget* parent, const layout::Label& row) {
  auto* label = new TLabel(parent);
  label->setAutoSize((row.Settings & layout::FixedSize) == 0);
  if (row.Font) {
    label->setFont(LayoutFont(row.Font->Family, row.Font->PixelSize, row.Font->Bold));
    if (row.Font->Color) label->setFontColor(Color(*row.Font->Color));
  }
  label->setAlignment((row.Settings & layout::RightJustified) ? Qt::AlignRight : Qt::AlignLeft);
  label->setWordWrap((row.Settings & layout::WordWrapped) != 0);
  label->setTransparent((row.Settings & layout::Transparent) != 0);
  // Placed before it gets its caption, so that auto-size keeps the edge it is justified to.
  label->setGeometry(Place(row.Place));
  label->setCaption(Utf8Text(row.Caption));
  return label;
}

TabcLine* MakeLine(QWidget* parent, const layout::Line& row) {
  auto* line = new TabcLine(parent);
  line->setBounds(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
  line->setDirection(row.Direction);
  line->setLineWidth(row.LineWidth);
  return line;
}

Picture ButtonPicture(layout::ButtonPicture picture) {
  switch (picture) {
    case layout::ButtonPicture::Printer:
      return Picture::Printer;
    case layout::ButtonPicture::FolderTree:
      return Picture::FolderTree;
    case layout::ButtonPicture::HandWriting:
      break;
  }
  return Picture::HandWriting;
}

TSpeedButton* MakeSpeedButton(QWidget* parent, const layout::SpeedButton& row) {
  auto* button = new TSpeedButton(parent);
  button->setGeometry(Place(row.Place));
  button->setText(Utf8Text(row.Caption));
  const Glyph glyph = PictureGlyph(ButtonPicture(row.Picture));
  button->setGlyph(glyph.Normal, glyph.Disabled);
  if (!row.Hint.empty()) button->setToolTip(Utf8Text(row.Hint));
  return button;
}

TTrackBar* MakeTrackBar(QWidget* parent, const layout::TrackBar& row) {
  auto* slider = new TTrackBar(parent);
  const SliderBounds& b = row.Bounds;
  slider->setGeometry(b.Left, b.Top, b.Width, b.Height);
  slider->setMax(b.Max);  // the range stands before the position is set
  slider->setPosition(row.Position);
  slider->setTickMarks(row.Ticks == layout::TickMarks::tmBottomRight ? TTickMark::tmBottomRight
                                                                     : TTickMark::tmTopLeft);
  slider->setFrequency(row.Frequency);
  slider->setSelStart(row.SelStart);
  slider->setSelEnd(row.SelEnd);
  return slider;
}

TBitBtn* MakeBitBtn(QWidget* parent, const layout::BitBtn& row) {
  auto* button = new TBitBtn(
      row.Kind == layout::ButtonKind::bkOK ? BitBtnKind::bkOK : BitBtnKind::bkCancel, parent);
  button->setGeometry(Place(row.Place));
  return button;
}

}  // namespace

void TmainRiskForm::BuildLayout() {
  Label1 = MakeLabel(this, layout::Label1);
  Label2 = MakeLabel(this, layout::Label2);
  Label3 = MakeLabel(this, layout::Label3);
  Label4 = MakeLabel(this, layout::Label4);
  Label5 = MakeLabel(this, layout::Label5);
  Label6 = MakeLabel(this, layout::Label6);
  Label7 = MakeLabel(this, layout::Label7);
  Label8 = MakeLabel(this, layout::Label8);
  Label9 = MakeLabel(this, layout::Label9);
  Label10 = MakeLabel(this, layout::Label10);
  Label11 = MakeLabel(this, layout::Label11);
  Label12 = MakeLabel(this, layout::Label12);

  abcLine1 = MakeLine(this, layout::abcLine1);
  abcLine2 = MakeLine(this, layout::abcLine2);
  abcLine3 = MakeLine(this, layout::abcLine3);

  Label13 = MakeLabel(this, layout::Label13);
  Label14 = MakeLabel(this, layout::Label14);
  Label15 = MakeLabel(this, layout::Label15);
  Label16 = MakeLabel(this, layout::Label16);
  Label17 = MakeLabel(this, layout::Label17);
  Label18 = MakeLabel(this, layout::Label18);
  Label19 = MakeLabel(this, layout::Label19);
  Label20 = MakeLabel(this, layout::Label20);
  Label21 = MakeLabel(this, layout::Label21);
  Label22 = MakeLabel(this, layout::Label22);
  Label23 = MakeLabel(this, layout::Label23);
  Label24 = MakeLabel(this, layout::Label24);

  abcBackground1 = new TabcBackground(this);
  abcBackground1->setGeometry(Place(layout::abcBackground1.Place));
  abcBackground1->setColorFrom(Color(layout::abcBackground1.ColorFrom));
  abcBackground1->setColorTo(Color(layout::abcBackground1.ColorTo));
  Label25 = MakeLabel(this, layout::Label25);
  Label26 = MakeLabel(this, layout::Label26);
  Label27 = MakeLabel(this, layout::Label27);
  Label28 = MakeLabel(this, layout::Label28);
  Label29 = MakeLabel(this, layout::Label29);

  Label38 = MakeLabel(this, layout::Label38);
  Label39 = MakeLabel(this, layout::Label39);
  Label40 = MakeLabel(this, layout::Label40);

  SpeedButton1 = MakeSpeedButton(this, layout::SpeedButton1);
  SpeedButton2 = MakeSpeedButton(this, layout::SpeedButton2);
  Label41 = MakeLabel(this, layout::Label41);
  Label41->setHint(Utf8Text(layout::Label41Hint));
  Label41->setShowHint(true);
  Label41->hide();
  SpeedButton3 = MakeSpeedButton(this, layout::SpeedButton3);

  TrackBar1 = MakeTrackBar(this, layout::TrackBar1);
  TrackBar2 = MakeTrackBar(this, layout::TrackBar2);
  TrackBar3 = MakeTrackBar(this, layout::TrackBar3);
  ProgressBar1 = new TProgressBar(this);
  ProgressBar1->setGeometry(Place(layout::ProgressBar1.Place));
  ProgressBar1->setMax(layout::ProgressBar1.Max);
  ProgressBar1->setPosition(layout::ProgressBar1.Position);

  GroupBox1 = new TGroupBox(Utf8Text(layout::GroupBox1.Caption), this);
  GroupBox1->setGeometry(Place(layout::GroupBox1.Place));
  GroupBox1->setFont(LayoutFont(layout::GroupBox1.Font.Family, layout::GroupBox1.Font.PixelSize,
                                layout::GroupBox1.Font.Bold));
  Label30 = MakeLabel(GroupBox1, layout::Label30);
  Label31 = MakeLabel(GroupBox1, layout::Label31);
  Label32 = MakeLabel(GroupBox1, layout::Label32);
  Label33 = MakeLabel(GroupBox1, layout::Label33);
  Label34 = MakeLabel(GroupBox1, layout::Label34);
  Label35 = MakeLabel(GroupBox1, layout::Label35);
  Label36 = MakeLabel(GroupBox1, layout::Label36);
  Label37 = MakeLabel(GroupBox1, layout::Label37);
  Label42 = MakeLabel(GroupBox1, layout::Label42);

  Memo1 = new TMemo(this);
  Memo1->setGeometry(Place(layout::Memo1.Place));
  Memo1->hide();
  BitBtn1 = MakeBitBtn(this, layout::BitBtn1);
  BitBtn2 = MakeBitBtn(this, layout::BitBtn2);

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
