// The recalculation: every run reads the three positions and rewrites, in this order, the
// selections, the read-outs, both connecting lines, the risk bar and the result memo.

#include "scoring/risk_model.h"
#include "window/mainRisk.h"
#include "window/utf8_text.h"

namespace risk {

// Collects, on each call, the geometry of the three sliders, the middle tie line and the risk bar
// for the placement helpers; the exposure slider is TrackBar3 and the consequence slider
// TrackBar2.
NomogramBounds TmainRiskForm::ControlBounds() const {
  return {
      .ProbabilitySlider = TrackBar1->Bounds(),
      .ExposureSlider = TrackBar3->Bounds(),
      .ConsequenceSlider = TrackBar2->Bounds(),
      .TieLineLeft = abcLine2->Left(),
      .TieLineWidth = abcLine2->Width(),
      .RiskBarLeft = ProgressBar1->x(),
      .RiskBarHeight = ProgressBar1->height(),
      .RiskBarMax = ProgressBar1->Max(),
  };
}

// Places a line from startY through throughY and returns the line's far end, the Y that the next
// step starts from.
std::int32_t TmainRiskForm::PlaceConnectingLine(TabcLine& line, std::int32_t startY,
                                                std::int32_t throughY, const LineReach& reach) {
  const LinePlacement placement = PlaceLine(startY, throughY, reach.Reach, reach.Span);
  switch (placement.Direction) {
    case LineDirection::diToptoBottom:
    case LineDirection::diHorizontal:
      line.setTop(placement.Top);
      line.setDirection(placement.Direction);
      line.setHeight(placement.Height);
      break;
    // A rising or vertical line takes its height first, then a top of startY minus that height, so
    // its lower end stays at startY; a falling or level line takes its top first.
    case LineDirection::diBottomtoTop:
    case LineDirection::diVertical:
      line.setHeight(placement.Height);
      line.setTop(startY - line.Height());
      line.setDirection(placement.Direction);
      break;
  }
  // The far end comes from what the line control holds, not from the computed placement.
  return LineEndY({line.Top(), line.Height(), line.Direction()});
}

// Recalculates from all three positions whichever slider raised it, as the sender is not read; the
// first line's far end is where the second starts, and the second's far end sets the risk bar, so
// the steps cannot be reordered.
void TmainRiskForm::TrackBar1Change(QObject* /*Sender*/) {
  const RiskEvaluation result =
      EvaluateRisk({TrackBar1->Position(), TrackBar3->Position(), TrackBar2->Position()});
  const NomogramBounds bounds = ControlBounds();

  // Only one end of each slider's selection is written here; the other end keeps what it held.
  TrackBar1->setSelStart(TrackBar1->Position());
  const std::int32_t probabilityY = ThumbY(TrackBar1->Position(), TrackBar1->Bounds());
  Label31->setCaption(ProbabilityLabels.at(result.ProbabilityIndex));

  TrackBar3->setSelEnd(TrackBar3->Position());
  const std::int32_t exposureY = ThumbY(TrackBar3->Position(), TrackBar3->Bounds());
  Label33->setCaption(ExposureLabels.at(result.ExposureIndex));

  const std::int32_t tieY =
      PlaceConnectingLine(*abcLine1, probabilityY, exposureY, FirstLineReach(bounds));

  TrackBar2->setSelStart(TrackBar2->Position());
  const std::int32_t consequenceY = ThumbY(TrackBar2->Position(), TrackBar2->Bounds());
  Label35->setCaption(ConsequenceLabels.at(result.ConsequenceIndex));

  Label37->setCaption(Utf8Text(ScoreText(result.Score, decimalSeparator_.toStdString())));

  const std::int32_t endY =
      PlaceConnectingLine(*abcLine3, tieY, consequenceY, SecondLineReach(bounds));
  const int barMax = ProgressBar1->Max();
  ProgressBar1->setPosition(RiskBarPosition(endY, barMax, ProgressBar1->height()));

  Label42->setCaption(Utf8Text(CategoryText(result.Category)));

  // The memo is rebuilt from the captions just set, OK first, so OK hands back exactly what the
  // window shows.
  Memo1->Clear();
  Memo1->Add(QStringLiteral("OK"));
  for (const TLabel* label : {Label31, Label33, Label35, Label37, Label42}) {
    Memo1->Add(label->Caption());
  }
}

}  // namespace risk
