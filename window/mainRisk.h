#pragma once

// The calculator window: the nomogram's sliders, lines, risk bar and category strip, the
// read-out group, the output buttons, OK and Cancel.

#include <QStringList>
#include <QWidget>

#include "controls/bit_button.h"
#include "controls/group_box.h"
#include "controls/memo.h"
#include "controls/progress_bar.h"
#include "controls/speed_button.h"
#include "controls/tabc_background.h"
#include "controls/tabc_line.h"
#include "controls/text_label.h"
#include "controls/trackbar.h"
#include "scoring/nomogram.h"

namespace risk {

class AnswerCopy;
class BmpWriter;
class Clipboard;
class FileSaveDialog;
class Printer;
class WindowFrame;

// The platform services that the window uses, replaceable in tests.
struct WindowServices {
  Clipboard& clipboard;
  Printer& printer;
  FileSaveDialog& saveDialog;
  // The window image as a BMP, for the clipboard and for Save to file.
  BmpWriter& bmpWriter;
  // Where OK and Cancel also write their hand-off text, for `answer=$(risk)`; none if null.
  AnswerCopy* answerCopy = nullptr;
  // The window manager's frame, by which the window is centred; none if null.
  WindowFrame* frame = nullptr;
};

class TmainRiskForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmainRiskForm(WindowServices services, QWidget* parent = nullptr);

  // The decimal symbol that the score text uses; the regional settings supply it.
  void setDecimalSeparator(const QString& separator) { decimalSeparator_ = separator; }
  QString DecimalSeparator() const { return decimalSeparator_; }

  // Handlers: each takes the object that raised the event and does not use it.
  void FormCreate(QObject* Sender);         // fills the label tables
  void TrackBar1Change(QObject* Sender);    // the recalculation, for every slider and show
  void SpeedButton1Click(QObject* Sender);  // Quick Print
  void SpeedButton2Click(QObject* Sender);  // Save to file
  void SpeedButton3Click(QObject* Sender);  // the image to the clipboard
  void Label41DblClick(QObject* Sender);    // hides the status label
  void BitBtn1Click(QObject* Sender);       // OK: hands back the result lines
  void BitBtn2Click(QObject* Sender);       // Cancel: hands back "Cancel"

  void HideOutputButtons();
  void ShowOutputButtons();

  // The label tables, empty until FormCreate fills them.
  QStringList ProbabilityLabels;
  QStringList ExposureLabels;
  QStringList ConsequenceLabels;

  // The controls under the design's names, in creation order, which is also their drawing
  // order; CONTRIBUTING.md has the glossary.
  // The scales' labels: probability, then consequence on the right.
  TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  TLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12;

  TabcLine* abcLine1;  // from probability through exposure to the tie line
  TabcLine* abcLine2;  // the tie line, upright; its place bounds both connecting lines
  TabcLine* abcLine3;  // from the tie point through consequence to the risk bar

  // The scales' labels: consequence on the left, then exposure.
  TLabel *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
  TLabel *Label19, *Label20, *Label21, *Label22, *Label23, *Label24;

  TabcBackground* abcBackground1;  // the category strip
  // The strip's category captions, then the scale headings.
  TLabel *Label25, *Label26, *Label27, *Label28, *Label29;
  TLabel *Label38, *Label39, *Label40;

  TSpeedButton* SpeedButton1;  // Quick Print
  TSpeedButton* SpeedButton2;  // Save to file
  TLabel* Label41;             // the status label after a save or copy, hidden at start
  TSpeedButton* SpeedButton3;  // the image to the clipboard

  TTrackBar* TrackBar1;        // probability (debt age)
  TTrackBar* TrackBar2;        // consequence
  TTrackBar* TrackBar3;        // exposure
  TProgressBar* ProgressBar1;  // the risk bar, where the second line ends

  TGroupBox* GroupBox1;  // the read-out group "Risk Parameters"
  TLabel* Label30;       // heading "Probability"
  TLabel* Label31;       // read-out: probability
  TLabel* Label32;       // heading "Exposure"
  TLabel* Label33;       // read-out: exposure
  TLabel* Label34;       // heading "Consequence"
  TLabel* Label35;       // read-out: consequence
  TLabel* Label36;       // heading "Risk"
  TLabel* Label37;       // read-out: the score
  TLabel* Label42;       // read-out: the category

  TMemo* Memo1;      // the result lines that OK hands back, hidden
  TBitBtn* BitBtn1;  // OK
  TBitBtn* BitBtn2;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLayout();
  void ConnectEvents();
  void CentreOnDesktop();
  // Writes one connecting line in the recalculation's order and returns where it meets its
  // target, read back from the line control.
  std::int32_t PlaceConnectingLine(TabcLine& line, std::int32_t startY, std::int32_t throughY,
                                   const LineReach& reach);
  NomogramBounds ControlBounds() const;
  // Puts the memo's text on the clipboard and on the answer stream, then closes the window.
  void HandBackAndClose();

  WindowServices services_;
  QString decimalSeparator_ = QStringLiteral(".");
  bool shownBefore_ = false;
};

}  // namespace risk
