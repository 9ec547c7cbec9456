#include "window/mainRisk.h"

#include <stdexcept>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "controls/accessible_frame.h"
#include "controls/accessible_interface.h"
#include "desktop/application/error_boundary.h"
#include "desktop/application/layout_fonts.h"
#include "desktop/printing/printer.h"
#include "desktop/window_frame/window_frame.h"
#include "layout/calculator_layout.h"
#include "scoring/risk_model.h"
#include "window/utf8_text.h"

namespace risk {

TmainRiskForm::TmainRiskForm(WindowServices services, QWidget* parent)
    : QWidget(parent), services_(services) {
  InstallAccessibleInterface<TmainRiskForm, AccessibleFrame>();
  setWindowTitle(Utf8Text(layout::mainRiskForm.Caption));
  setFont(LayoutFont(layout::mainRiskForm.Font.Family, layout::mainRiskForm.Font.PixelSize));
  resize(layout::mainRiskForm.ClientWidth, layout::mainRiskForm.ClientHeight);
  BuildLayout();
  // The first slider has the focus before the desktop activates the window: Qt on Wayland may
  // apply the activation only after the first keys, which would otherwise reach no control.
  TrackBar1->setFocus();
  // Bound only now, so that building the controls raised no change.
  ConnectEvents();
  FormCreate(this);
}

void TmainRiskForm::ConnectEvents() {
  // Each handler's failure goes to the error box before it can unwind through Qt's frames.
  const auto on = [this](auto* sender, auto signal, void (TmainRiskForm::*handler)(QObject*)) {
    connect(sender, signal, this,
            [this, sender, handler] { RunGuarded([&] { (this->*handler)(sender); }); });
  };
  for (TTrackBar* slider : {TrackBar1, TrackBar2, TrackBar3}) {
    on(slider, &TTrackBar::Change, &TmainRiskForm::TrackBar1Change);
  }
  on(SpeedButton1, &QAbstractButton::clicked, &TmainRiskForm::SpeedButton1Click);
  on(SpeedButton2, &QAbstractButton::clicked, &TmainRiskForm::SpeedButton2Click);
  on(SpeedButton3, &QAbstractButton::clicked, &TmainRiskForm::SpeedButton3Click);
  on(Label41, &TLabel::DblClick, &TmainRiskForm::Label41DblClick);
  on(BitBtn1, &QPushButton::clicked, &TmainRiskForm::BitBtn1Click);
  on(BitBtn2, &QPushButton::clicked, &TmainRiskForm::BitBtn2Click);
  // A print fails after its click has been handled; queued, the failure reaches the error box
  // like any other.
  connect(
      &services_.printer, &Printer::Failed, this,
      [](const QString& message) {
        RunGuarded([&] { throw std::runtime_error(message.toStdString()); });
      },
      Qt::QueuedConnection);
}

void TmainRiskForm::FormCreate(QObject* /*Sender*/) {
  const auto fill = [](QStringList& table, const LabelTable& texts) {
    table.clear();
    for (std::string_view text : texts) {
      table.append(Utf8Text(text));
    }
  };
  fill(ProbabilityLabels, risk::ProbabilityLabels);
  fill(ExposureLabels, risk::ExposureLabels);
  fill(ConsequenceLabels, risk::ConsequenceLabels);
}

void TmainRiskForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;  // a restore by the window system is no show
  // Placing comes first so that a failing recalculation still leaves the window centred;
  // nothing is visible before both are done.
  if (!shownBefore_) {
    shownBefore_ = true;
    CentreOnDesktop();
  }
  RunGuarded([this] { TrackBar1Change(this); });
}

void TmainRiskForm::CentreOnDesktop() {
  const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!display) return;
  const QRect desktop = display->virtualGeometry();
  // The window is not mapped yet, so only the window manager can tell the frame it will get.
  const QMargins frame = services_.frame ? services_.frame->Extents(*this) : QMargins();
  const QSize outer = size().grownBy(frame);
  const int left = std::max(0, (desktop.width() - outer.width()) / 2);
  const int top = std::max(0, (desktop.height() - outer.height()) / 2);
  // The client area's place, inside the frame.
  setGeometry(
      QRect(QPoint(desktop.x() + left + frame.left(), desktop.y() + top + frame.top()), size()));
}

void TmainRiskForm::keyPressEvent(QKeyEvent* event) {
  // Only keys that the focused control leaves alone arrive here: Enter on a slider clicks OK,
  // Esc anywhere clicks Cancel.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      BitBtn1->click();
      return;
    case Qt::Key_Escape:
      BitBtn2->click();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace risk
