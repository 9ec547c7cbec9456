// The calculator: the application object, the window, the message loop. Exit code 0 always.

#include "desktop/application/regional_decimal_separator.h"
#include "desktop/application/risk_application.h"
#include "desktop/clipboard/clipboard.h"
#include "desktop/clipboard/clipboard_hand_off.h"
#include "desktop/printing/lazy_printer.h"
#include "desktop/save_dialog/save_dialog.h"
#include "window/mainRisk.h"

#include <QIcon>
#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char** argv) {
  // Fontconfig reads its configuration and caches while the display connection is made; the
  // window's first caption would otherwise wait for both in turn.
  std::thread fontconfig([] { FcInit(); });
  risk::RiskApplication application(argc, argv);
  fontconfig.join();
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/risk.xpm")));

  risk::SystemClipboard clipboard;
  risk::LazyQuickPrinter printer;
  risk::TSaveDialog saveDialog(QStringLiteral("Filename to save BMP to"), QStringLiteral("bmp"));
  risk::RegionalDecimalSeparator separator;

  risk::TmainRiskForm mainRiskForm({clipboard, printer, saveDialog});
  mainRiskForm.setDecimalSeparator(separator.Separator());
  QObject::connect(&separator, &risk::RegionalDecimalSeparator::Changed, &mainRiskForm,
                   &risk::TmainRiskForm::setDecimalSeparator);

  mainRiskForm.show();
  mainRiskForm.activateWindow();
  application.exec();
  // The calling program reads the answer after the program has ended.
  risk::HandClipboardToHolder();
  return 0;
}
