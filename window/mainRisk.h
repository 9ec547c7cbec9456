#pragma once

// The calculator window: the nomogram's sliders, lines, risk bar and category strip, the
// read-out group, the output buttons, OK and Cancel.

#include <QStringList>
#include <QWidget>

#include "scoring/nomogram.h"
#include "window/control_makers.h"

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

  // The controls under the design's names, one member for each row of
  // layout/calculator_controls.h, in its order; CONTRIBUTING.md has the glossary.
#define RISK_CONTROL(Name, Kind, ...) ControlFor<layout::Kind> Name = nullptr;
#define RISK_CONTROL_IN(Parent, Name, Kind, ...) ControlFor<layout::Kind> Name = nullptr;
#include "layout/calculator_controls.h"
#undef RISK_CONTROL
#undef RISK_CONTROL_IN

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
