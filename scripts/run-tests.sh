#!/bin/sh
# Runs the whole suite in BUILD, then builds the project again in a folder of its own with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and runs the suite there, then
# builds the core alone (no Qt) with clang and libFuzzer and runs its tests and the fuzzer;
# on a release other than Debian 13, last builds and tests a clean clone of the committed tree
# in a Debian 13 root (scripts/debian13-tier.sh, in BUILD/debian13-root while it runs).
# Fails when a test fails in any build or when any program reported a sanitizer finding.
#   run-tests.sh [BUILD [JOBS]]   (SANITIZE_BUILD and FUZZ_BUILD name the other folders,
#                                   build-asan and build-fuzz)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-$(nproc)}
sanitized=${SANITIZE_BUILD:-build-asan}
fuzzed=${FUZZ_BUILD:-build-fuzz}
failed=0

ctest --test-dir "$build" --output-on-failure -j "$jobs" || failed=1

# Runs the suite of an instrumented build folder; every program writes its findings to a file
# of its own in FOLDER/sanitizer-reports, also one whose standard error nobody reads: a test
# that only checks the output, or the detached clipboard holder.
#   run_instrumented FOLDER [ctest arguments...]
run_instrumented() {
  folder=$1
  shift
  reports=$(cd "$folder" && pwd)/sanitizer-reports
  rm -rf "$reports"
  mkdir -p "$reports"
  # LeakSanitizer stops the threads through ptrace; where that is refused it cannot work.
  leaks=""
  if "$folder/bin/risk-score" 0 0 0 2>&1 >/dev/null |
      grep -q "LeakSanitizer has encountered a fatal error"; then
    echo "run-tests.sh: LeakSanitizer cannot run on this machine; the leak checks are off" >&2
    leaks="detect_leaks=0:"
  fi
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}${leaks}log_path=$reports/report:log_exe_name=1" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$reports/report:log_exe_name=1" \
    ctest --test-dir "$folder" --output-on-failure -j "$jobs" "$@" || failed=1

  # Files may also hold warnings (an allocation refused on purpose); only findings count.
  findings=$(grep -l -e "ERROR: " -e "runtime error:" "$reports"/* 2>/dev/null || true)
  for report in $findings; do
    echo "=== sanitizer finding: $report" >&2
    cat "$report" >&2
  done
  [ -z "$findings" ] || failed=1
}

cmake -S . -B "$sanitized" -DRISK_SANITIZE=ON
cmake --build "$sanitized" -j "$jobs"
# The hand-offs in a row look for races with the desktops, which the plain suite has done.
run_instrumented "$sanitized" --label-exclude repeated

# The core tier proves that scoring/ and cli/ need no Qt; clang builds it, so it fuzzes.
cmake -S . -B "$fuzzed" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRISK_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DRISK_FUZZ=ON
cmake --build "$fuzzed" -j "$jobs"
run_instrumented "$fuzzed"

# The other release the project is built for: a Debian 13 root made and removed here, unless
# this machine runs Debian 13 itself and so has run the suite natively above.
# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
if [ "$release" != 13 ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO ./scripts/debian13-tier.sh "$build" "$jobs" || failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "run-tests.sh: FAILED (see above)" >&2
fi
exit "$failed"
