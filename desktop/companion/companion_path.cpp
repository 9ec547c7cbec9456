/*
 * Looks up a named file in the companions folder fixed relative to the executable's folder: its
 * absolute path if a regular file is there, else empty.
 */
#include "desktop/companion/companion_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace risk {

QString CompanionPath(const QString& name) {
  const QFileInfo info(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                       QLatin1String("/" RISK_BIN_TO_COMPANIONS "/") + name));
  return info.isFile() ? info.absoluteFilePath() : QString();
}

}  // namespace risk
