#pragma once

#include <QString>

namespace risk {

// Where a companion file of the program stands: beside the running executable (the build tree,
// or an install into one folder), then the install layout relative to it, so that a moved
// installation still finds its own, then `builtPath` (where the build put it), then the
// install location. Empty when none is a file.
QString CompanionPath(const QString& name, const QString& builtPath);

}  // namespace risk
