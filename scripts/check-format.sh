#!/bin/sh
# Fails when a source of the project breaks its style: C and C++ against the project's
# .clang-format, Python against flake8 (settings in .flake8), shell scripts against shellcheck.
# Every check runs, so that one report names all that is wrong.
#   check-format.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"
# The folders of sources; a build folder holds none of them.
set -- app bench cli controls debian desktop examples layout packaging scoring scripts tests window
failed=0
find "$@" \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
  xargs -0 clang-format --dry-run --Werror || failed=1
find "$@" -name '*.py' -print0 | xargs -0 flake8 || failed=1
{ find "$@" -name '*.sh' -print0; printf '%s\0' .ci/run; } | xargs -0 shellcheck || failed=1
exit "$failed"
