#pragma once

#include <QString>

namespace risk {

// Where a companion file of the program stands: in the companions' folder as the install lays
// it out relative to the running executable (`../libexec/risk` from `bin/`), in the build tree
// as in an install. One rule, so that the program never runs code from a path that another
// user could make: a copy of the program without its folder finds none. Empty when the file
// is not there.
QString CompanionPath(const QString& name);

}  // namespace risk
