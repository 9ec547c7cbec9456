// The calculator: the application object, the window, the message loop. Exit code 0, but for a
// start without a display.

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "desktop/application/close_ends_loop.h"
#include "desktop/application/display_failure.h"
#include "desktop/application/font_configuration_preload.h"
#include "desktop/application/regional_decimal_separator.h"
#include "desktop/application/risk_application.h"
#include "desktop/application/wayland_exit.h"
#include "desktop/clipboard/clipboard.h"
#include "desktop/clipboard/clipboard_hand_off.h"
#include "desktop/image/display_bmp_writer.h"
#include "desktop/printing/lazy_printer.h"
#include "desktop/save_dialog/save_dialog.h"
#include "desktop/streams/standard_streams.h"
#include "desktop/window_frame/x11_window_frame.h"
#include "window/mainRisk.h"

// The icon as C source: no image reader, and so no image plugins, is loaded for it.
#include "app/icons/risk.xpm"

int main(int argc, char** argv) {
  risk::GuardStandardStreams();
  risk::FontConfigurationPreload fonts;
  risk::DisplayFailureWatch noDisplay(argc, argv);
  risk::RiskApplication application(argc, argv);
  noDisplay.Stop();
  fonts.Wait();
  application.setWindowIcon(QIcon(QPixmap(risk_icon)));
  // The Wayland app_id: the desktop entry's name, whatever the executable is called.
  QGuiApplication::setDesktopFileName(QStringLiteral("risk"));

  risk::SystemClipboard clipboard;
  risk::LazyQuickPrinter printer;
  risk::TSaveDialog saveDialog(QStringLiteral("Filename to save BMP to"), QStringLiteral("bmp"));
  risk::DisplayBmpWriter bmpWriter;
  risk::StreamAnswerCopy answerCopy(stdout);
  risk::RegionalDecimalSeparator separator;
  risk::X11WindowFrame frame;

  risk::TmainRiskForm mainRiskForm(
      {clipboard, printer, saveDialog, bmpWriter, &answerCopy, &frame});
  mainRiskForm.setDecimalSeparator(separator.Separator());
  QObject::connect(&separator, &risk::RegionalDecimalSeparator::Changed, &mainRiskForm,
                   &risk::TmainRiskForm::setDecimalSeparator);

  risk::EndLoopOnClose(mainRiskForm);
  mainRiskForm.show();
  mainRiskForm.activateWindow();
  application.exec();
  // The calling program reads the answer after the program has ended.
  risk::HandClipboardToHolders();
  risk::EndHereOnWayland(0);
  return 0;
}
