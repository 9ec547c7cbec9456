#include "desktop/companion/companion_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace risk {

QString CompanionPath(const QString& name, const QString& builtPath) {
  const QString beside = QCoreApplication::applicationDirPath();
  const QString candidates[] = {
      beside + QLatin1Char('/') + name,
      QDir::cleanPath(beside + QLatin1String("/" RISK_BIN_TO_COMPANIONS "/") + name),
      builtPath,
      QLatin1String(RISK_COMPANIONS_INSTALLED "/") + name,
  };
  for (const QString& candidate : candidates) {
    const QFileInfo info(candidate);
    if (info.isFile()) return info.absoluteFilePath();
  }
  return {};
}

}  // namespace risk
