#!/bin/sh
# Runs the whole suite in BUILD, then builds the project again in a folder of its own with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and runs the suite there.
# Fails when a test fails in either build or when any program reported a sanitizer finding.
#   run-tests.sh [BUILD [JOBS]]      (SANITIZE_BUILD names the second folder, build-asan)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-$(nproc)}
sanitized=${SANITIZE_BUILD:-build-asan}
failed=0

ctest --test-dir "$build" --output-on-failure -j "$jobs" || failed=1

cmake -S . -B "$sanitized" -DRISK_SANITIZE=ON
cmake --build "$sanitized" -j "$jobs"
# Every program writes its findings to a file of its own here, also one whose standard error
# nobody reads: a test that only checks the output, or the detached clipboard holder.
reports=$(cd "$sanitized" && pwd)/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# LeakSanitizer stops the threads through ptrace; where that is refused it cannot work at all.
leaks=""
if "$sanitized/cli/risk-score" 0 0 0 2>&1 >/dev/null |
    grep -q "LeakSanitizer has encountered a fatal error"; then
  echo "run-tests.sh: LeakSanitizer cannot run on this machine; the leak checks are off" >&2
  leaks="detect_leaks=0:"
fi
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}${leaks}log_path=$reports/report:log_exe_name=1" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$reports/report:log_exe_name=1" \
  ctest --test-dir "$sanitized" --output-on-failure -j "$jobs" || failed=1

# Files may also hold warnings (an allocation refused on purpose); only findings count.
findings=$(grep -l -e "ERROR: " -e "runtime error:" "$reports"/* 2>/dev/null || true)
for report in $findings; do
  echo "=== sanitizer finding: $report" >&2
  cat "$report" >&2
done
[ -z "$findings" ] || failed=1

if [ "$failed" -ne 0 ]; then
  echo "run-tests.sh: FAILED (see above)" >&2
fi
exit "$failed"
