// The window's layout: every control with its place, size, caption, font and settings, in
// creation order. Later controls are drawn over earlier ones.

#include "controls/glyphs.h"
#include "desktop/application/layout_fonts.h"
#include "mainRisk.h"
#include "scoring/calculator_bounds.h"
#include "scoring/risk_model.h"

#include <tuple>
#include <utility>

namespace risk {

namespace {

QString Blanks(int count) { return QString(count, QLatin1Char(' ')); }

const QColor clYellow(255, 255, 0);
const QColor clBlue(0, 0, 255);
const QColor clMaroon(128, 0, 0);
const QColor clRed(255, 0, 0);
const QColor clSilver(192, 192, 192);

// How a label lays out its caption; the window's defaults are left-justified, auto-size,
// one line, opaque.
enum LabelSetting : unsigned {
  Opaque = 0,
  RightJustified = 1u << 0,
  FixedSize = 1u << 1,
  WordWrapped = 1u << 2,
  Transparent = 1u << 3,
};

struct LabelFont {
  const char* Family = nullptr;  // none: the parent's font
  int PixelSize = 0;
  bool Bold = false;
  QColor Color;                  // invalid: the parent's text colour
};

TLabel* MakeLabel(QWidget* parent, QRect bounds, const QString& caption, unsigned settings,
                  const LabelFont& font = {}) {
  auto* label = new TLabel(parent);
  label->setAutoSize((settings & FixedSize) == 0);
  if (font.Family) label->setFont(LayoutFont(font.Family, font.PixelSize, font.Bold));
  if (font.Color.isValid()) label->setFontColor(font.Color);
  label->setAlignment((settings & RightJustified) ? Qt::AlignRight : Qt::AlignLeft);
  label->setWordWrap((settings & WordWrapped) != 0);
  label->setTransparent((settings & Transparent) != 0);
  // Placed before it gets its caption, so that auto-size keeps the edge it is justified to.
  label->setGeometry(bounds);
  label->setCaption(caption);
  return label;
}

TabcLine* MakeLine(QWidget* parent, QRect bounds, LineDirection direction) {
  auto* line = new TabcLine(parent);
  line->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  line->setDirection(direction);
  line->setLineWidth(2);
  return line;
}

TSpeedButton* MakeSpeedButton(QWidget* parent, QRect bounds, const QString& caption,
                              Picture picture) {
  auto* button = new TSpeedButton(parent);
  button->setGeometry(bounds);
  button->setText(caption);
  const Glyph glyph = PictureGlyph(picture);
  button->setGlyph(glyph.Normal, glyph.Disabled);
  return button;
}

TTrackBar* MakeTrackBar(QWidget* parent, const SliderBounds& bounds, int position,
                        TTickMark ticks, int selStart, int selEnd, const QString& name) {
  auto* slider = new TTrackBar(parent);
  slider->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  slider->setMax(bounds.Max);  // the range stands before the position is set
  slider->setPosition(position);
  slider->setTickMarks(ticks);
  slider->setFrequency(10);
  slider->setSelStart(selStart);
  slider->setSelEnd(selEnd);
  slider->setAccessibleName(name);
  return slider;
}

TBitBtn* MakeBitBtn(QWidget* parent, QRect bounds, BitBtnKind kind) {
  auto* button = new TBitBtn(kind, parent);
  button->setGeometry(bounds);
  return button;
}

const LabelFont Heading{"MS Sans Serif", 13, true, {}};
const LabelFont CategoryFont{"MS Sans Serif", 11, true, clYellow};
const LabelFont ReadOut{"Arial Narrow", 13, false, {}};

}  // namespace

void TmainRiskForm::BuildLayout() {
  const unsigned scaleLabel = RightJustified | FixedSize | WordWrapped;

  // Probability scale labels, then the consequence scale's right-hand labels.
  Label1 = MakeLabel(this, {156, 150, 44, 31}, Blanks(6) + "<6" + Blanks(6), scaleLabel);
  Label2 = MakeLabel(this, {156, 191, 44, 31}, Blanks(3) + "6-12" + Blanks(7), scaleLabel);
  Label3 = MakeLabel(this, {138, 242, 62, 31}, Blanks(7) + "12-18" + Blanks(8), scaleLabel);
  Label4 = MakeLabel(this, {138, 288, 62, 31}, Blanks(7) + "18-24" + Blanks(5), scaleLabel);
  Label5 = MakeLabel(this, {132, 330, 68, 43}, Blanks(9) + "24-30" + Blanks(17), scaleLabel);
  Label6 = MakeLabel(this, {132, 390, 68, 31}, Blanks(12) + "30+" + Blanks(7), scaleLabel);
  Label7 = MakeLabel(this, {636, 177, 57, 13}, "Insolvent" + Blanks(2), Transparent);
  Label8 = MakeLabel(this, {636, 207, 38, 13}, Blanks(8), Transparent);
  Label9 = MakeLabel(this, {636, 237, 59, 13}, "Judgement" + Blanks(3), Transparent);
  Label10 = MakeLabel(this, {636, 266, 35, 13}, "Default", Transparent);
  Label11 = MakeLabel(this, {636, 296, 44, 13}, Blanks(9), Transparent);
  Label12 = MakeLabel(this, {636, 326, 51, 13}, "Trace Alrt", Transparent);

  // Connecting lines (placed by the recalculation) and the tie line between them.
  abcLine1 = MakeLine(this, {230, 468, 252, 103}, LineDirection::diBottomtoTop);
  abcLine2 = MakeLine(this, {CalculatorNomogramBounds.TieLineLeft, 12,
                             CalculatorNomogramBounds.TieLineWidth, 553},
                      LineDirection::diVertical);
  abcLine3 = MakeLine(this, {480, 396, 217, 169}, LineDirection::diBottomtoTop);

  // Consequence scale's left-hand labels, then the exposure scale's.
  const unsigned rightTransparent = RightJustified | Transparent;
  Label13 = MakeLabel(this, {514, 177, 92, 13}, Blanks(19), rightTransparent);
  Label14 = MakeLabel(this, {526, 207, 80, 13}, Blanks(19), rightTransparent);
  Label15 = MakeLabel(this, {573, 237, 33, 13}, Blanks(8), rightTransparent);
  Label16 = MakeLabel(this, {543, 266, 63, 13}, Blanks(14), rightTransparent);
  Label17 = MakeLabel(this, {513, 296, 93, 13}, Blanks(19), rightTransparent);
  Label18 = MakeLabel(this, {518, 326, 88, 13}, Blanks(19), rightTransparent);
  Label19 = MakeLabel(this, {369, 219, 47, 13}, "Confirmed", Transparent);
  Label20 = MakeLabel(this, {369, 264, 48, 13}, "Unconfirm ", Transparent);
  Label21 = MakeLabel(this, {369, 286, 53, 13}, Blanks(10), Transparent);
  Label22 = MakeLabel(this, {369, 309, 42, 13}, Blanks(8), Transparent);
  Label23 = MakeLabel(this, {369, 331, 53, 13}, "Unknown" + Blanks(3), Transparent);
  Label24 = MakeLabel(this, {369, 241, 23, 13}, Blanks(4), Transparent);

  // Category strip with its captions; its last two columns lie beyond the client area.
  abcBackground1 = new TabcBackground(this);
  abcBackground1->setGeometry(720, 12, 74, 553);
  abcBackground1->setColorFrom(clRed);
  abcBackground1->setColorTo(clSilver);
  const unsigned category = FixedSize | WordWrapped | Transparent;
  Label25 = MakeLabel(this, {724, 76, 63, 37}, "Very High Risk", category, CategoryFont);
  Label26 = MakeLabel(this, {724, 139, 39, 31}, "High Risk", category, CategoryFont);
  Label27 = MakeLabel(this, {724, 203, 66, 31}, "Substantial Risk", category, CategoryFont);
  Label28 = MakeLabel(this, {724, 272, 58, 25}, "Moderate Risk", category,
                      {"MS Sans Serif", 11, true, clBlue});
  Label29 = MakeLabel(this, {724, 372, 53, 13}, "Low Risk", Transparent,
                      {"MS Sans Serif", 11, true, clMaroon});

  // Scale headings.
  Label38 = MakeLabel(this, {168, 114, 76, 16}, "DEBT AGE M ", Opaque, Heading);
  Label39 = MakeLabel(this, {336, 174, 66, 16}, "EXPOSURE", Transparent, Heading);
  Label40 = MakeLabel(this, {570, 144, 96, 16}, "DATA" + Blanks(7), Transparent, Heading);

  // Output buttons and the status label.
  SpeedButton1 = MakeSpeedButton(this, {12, 12, 90, 25}, "Quick Print", Picture::Printer);
  SpeedButton2 = MakeSpeedButton(this, {6, 396, 90, 25}, "Save to file", Picture::FolderTree);
  Label41 = MakeLabel(this, {6, 378, 38, 13}, "Label41", Opaque);
  Label41->setHint("Double click me to make me go away...");
  Label41->setShowHint(true);
  Label41->hide();
  SpeedButton3 = MakeSpeedButton(this, {6, 456, 90, 25}, "-->Clipboard", Picture::HandWriting);
  SpeedButton3->setToolTip("Copy the image directly to the clipboard for use in, eg., Word");

  // The nomogram's sliders and the risk bar; their layout selections are later set by the
  // recalculation.
  TrackBar1 = MakeTrackBar(this, ProbabilitySliderBounds, 0, TTickMark::tmBottomRight, 0, 50,
                           "Probability: debt age in months");
  TrackBar2 = MakeTrackBar(this, ConsequenceSliderBounds, 40, TTickMark::tmTopLeft, 0, 0,
                           "Consequence");
  TrackBar3 = MakeTrackBar(this, ExposureSliderBounds, 20, TTickMark::tmTopLeft, 0, 20,
                           "Exposure");
  // A screen reader tells a position by its scale label, as the read-outs show it.
  for (const auto& [slider, labels] :
       {std::pair{TrackBar1, &ProbabilityLabels}, std::pair{TrackBar2, &ConsequenceLabels},
        std::pair{TrackBar3, &ExposureLabels}}) {
    slider->setValueText([labels](int position) { return labels->value(ScaleIndex(position)); });
  }
  ProgressBar1 = new TProgressBar(this);
  ProgressBar1->setGeometry(CalculatorNomogramBounds.RiskBarLeft, 12, 24,
                            CalculatorNomogramBounds.RiskBarHeight);
  ProgressBar1->setMax(CalculatorNomogramBounds.RiskBarMax);
  ProgressBar1->setPosition(800);
  ProgressBar1->setAccessibleName("Risk");

  // Read-out group; its labels are placed relative to its top-left corner.
  GroupBox1 = new TGroupBox("Risk Parameters", this);
  GroupBox1->setGeometry(6, 126, 115, 241);
  GroupBox1->setFont(LayoutFont("Arial", 13));
  Label30 = MakeLabel(GroupBox1, {12, 24, 61, 16}, "Probability", Opaque);
  Label31 = MakeLabel(GroupBox1, {18, 42, 38, 16}, "Label31", Opaque, ReadOut);
  Label32 = MakeLabel(GroupBox1, {12, 66, 55, 16}, "Exposure", Opaque);
  Label33 = MakeLabel(GroupBox1, {18, 84, 38, 16}, "Label33", Opaque, ReadOut);
  Label34 = MakeLabel(GroupBox1, {12, 114, 79, 16}, "Consequence", Opaque);
  Label35 = MakeLabel(GroupBox1, {18, 132, 38, 16}, "Label35", Opaque, ReadOut);
  Label36 = MakeLabel(GroupBox1, {12, 174, 26, 16}, "Risk", Opaque, {"Arial", 13, true, {}});
  Label37 = MakeLabel(GroupBox1, {18, 192, 38, 16}, "Label37", Opaque, ReadOut);
  Label42 = MakeLabel(GroupBox1, {18, 210, 38, 16}, "Label42", Opaque, ReadOut);
  // Each read-out is named by its caption, so a screen reader speaks what it shows.
  for (const auto& [readOut, heading, meaning] :
       {std::tuple{Label31, Label30, "Probability"}, std::tuple{Label33, Label32, "Exposure"},
        std::tuple{Label35, Label34, "Consequence"}, std::tuple{Label37, Label36, "Risk score"},
        std::tuple{Label42, Label36, "Risk category"}}) {
    readOut->setHeading(heading);
    readOut->setAccessibleDescription(meaning);
  }

  // The hidden result memo, then OK and Cancel.
  Memo1 = new TMemo(this);
  Memo1->setGeometry(114, 6, 307, 79);
  Memo1->hide();
  BitBtn1 = MakeBitBtn(this, {12, 46, 75, 31}, BitBtnKind::bkOK);
  BitBtn2 = MakeBitBtn(this, {12, 78, 75, 31}, BitBtnKind::bkCancel);

  setTabOrder(TrackBar1, TrackBar2);
  setTabOrder(TrackBar2, TrackBar3);
  setTabOrder(TrackBar3, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
}

}  // namespace risk
