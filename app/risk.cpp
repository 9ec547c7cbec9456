// The calculator: the application object, the window, the message loop. Exit code 0 always.

#include "desktop/application/layout_fonts.h"
#include "desktop/application/regional_decimal_separator.h"
#include "desktop/application/risk_application.h"
#include "window/mainRisk.h"

#include <QIcon>

int main(int argc, char** argv) {
  risk::RiskApplication application(argc, argv);
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/risk.xpm")));
  risk::InstallLayoutFonts();

  risk::RegionalDecimalSeparator separator;
  risk::TmainRiskForm mainRiskForm;
  mainRiskForm.setDecimalSeparator(separator.Separator());
  QObject::connect(&separator, &risk::RegionalDecimalSeparator::Changed, &mainRiskForm,
                   &risk::TmainRiskForm::setDecimalSeparator);

  mainRiskForm.show();
  mainRiskForm.activateWindow();
  application.exec();
  return 0;
}
