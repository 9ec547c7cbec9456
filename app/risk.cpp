// The calculator: the application object, the window, the message loop. Exit code 0, but for a
// start without a display.

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <thread>

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "desktop/application/display_failure.h"
#include "desktop/application/regional_decimal_separator.h"
#include "desktop/application/risk_application.h"
#include "desktop/application/wayland_exit.h"
#include "desktop/clipboard/clipboard.h"
#include "desktop/clipboard/clipboard_hand_off.h"
#include "desktop/printing/lazy_printer.h"
#include "desktop/save_dialog/save_dialog.h"
#include "desktop/streams/standard_streams.h"
#include "desktop/window_frame/window_frame.h"
#include "window/mainRisk.h"

// The icon as C source: no image reader, and so no image plugins, is loaded for it.
#include "app/icons/risk.xpm"

int main(int argc, char** argv) {
  risk::GuardStandardStreams();
  // The one heap for every thread: the font configuration read on the thread below would
  // otherwise keep an allocation arena of its own for the life of the program.
  mallopt(M_ARENA_MAX, 1);
  // Fontconfig reads its configuration and caches while the display connection is made; the
  // window's first caption would otherwise wait for both in turn.
  std::thread fontconfig([] { FcInit(); });
  risk::DisplayFailureWatch noDisplay(argc, argv);
  risk::RiskApplication application(argc, argv);
  noDisplay.Stop();
  fontconfig.join();
  application.setWindowIcon(QIcon(QPixmap(risk_icon)));
  // The Wayland app_id: the desktop entry's name, whatever the executable is called.
  QGuiApplication::setDesktopFileName(QStringLiteral("risk"));

  risk::SystemClipboard clipboard;
  risk::LazyQuickPrinter printer;
  risk::TSaveDialog saveDialog(QStringLiteral("Filename to save BMP to"), QStringLiteral("bmp"));
  risk::RegionalDecimalSeparator separator;
  risk::X11WindowFrame frame;

  risk::TmainRiskForm mainRiskForm({clipboard, printer, saveDialog, stdout, &frame});
  mainRiskForm.setDecimalSeparator(separator.Separator());
  QObject::connect(&separator, &risk::RegionalDecimalSeparator::Changed, &mainRiskForm,
                   &risk::TmainRiskForm::setDecimalSeparator);

  mainRiskForm.show();
  mainRiskForm.activateWindow();
  application.exec();
  // The calling program reads the answer after the program has ended.
  risk::HandClipboardToHolders();
  risk::EndHereOnWayland(0);
  return 0;
}
