#!/bin/sh
# Fails when a C or C++ source of the project differs from the project's .clang-format.
#   check-format.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"
find app bench cli controls desktop layout scoring tests window \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
