#pragma once

// The calculator window: the nomogram's sliders, lines, risk bar and category strip, the
// read-out group, the output buttons, OK and Cancel.

#include <cstdio>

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

class Clipboard;
class FileSaveDialog;
class Printer;
class WindowFrame;

// The platform services that the output commands use, replaceable in tests.
struct WindowServices {
  Clipboard& clipboard;
  Printer& printer;
  FileSaveDialog& saveDialog;
  // Where OK and Cancel also write their hand-off text, for `answer=$(risk)`; none if null.
  std::FILE* answerStream = stdout;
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
  void FormCreate(QObject* Sender);
  void TrackBar1Change(QObject* Sender);
  void SpeedButton1Click(QObject* Sender);
  void SpeedButton2Click(QObject* Sender);
  void SpeedButton3Click(QObject* Sender);
  void Label41DblClick(QObject* Sender);
  void BitBtn1Click(QObject* Sender);
  void BitBtn2Click(QObject* Sender);

  void HideOutputButtons();
  void ShowOutputButtons();

  // The label tables, empty until FormCreate fills them.
  QStringList ProbabilityLabels;
  QStringList ExposureLabels;
  QStringList ConsequenceLabels;

  // The controls, in creation order, which is also their drawing order.
  TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  TLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12;
  TabcLine *abcLine1, *abcLine2, *abcLine3;
  TLabel *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
  TLabel *Label19, *Label20, *Label21, *Label22, *Label23, *Label24;
  TabcBackground* abcBackground1;
  TLabel *Label25, *Label26, *Label27, *Label28, *Label29;
  TLabel *Label38, *Label39, *Label40;
  TSpeedButton *SpeedButton1, *SpeedButton2;
  TLabel* Label41;
  TSpeedButton* SpeedButton3;
  TTrackBar *TrackBar1, *TrackBar2, *TrackBar3;
  TProgressBar* ProgressBar1;
  TGroupBox* GroupBox1;
  TLabel *Label30, *Label31, *Label32, *Label33, *Label34, *Label35, *Label36, *Label37, *Label42;
  TMemo* Memo1;
  TBitBtn *BitBtn1, *BitBtn2;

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
