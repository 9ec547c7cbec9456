#!/bin/sh
# Benchmark, not a test: `risk-score --table > /dev/null` against cat writing the same
# bytes to /dev/null, both as whole processes. Target: risk-score within 3 times of cat.
# Usage: cli/bench_table.sh [path/to/risk-score]   (default: build-cli/cli/risk-score)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
risk_score=${1:-$here/../build-cli/cli/risk-score}
table=$(mktemp "${TMPDIR:-/tmp}/risk-table.XXXXXX")
trap 'rm -f "$table"' EXIT INT TERM

"$risk_score" --table > "$table"

# -N: no shell in between, so only the two programs are timed.
hyperfine -N --warmup 20 --min-runs 100 --output=null \
  --command-name "risk-score --table" "$risk_score --table" \
  --command-name "cat table.csv" "cat $table"
