#!/bin/sh
# The man pages format without a single groff warning and carry the package's version, and
# risk-score's page names every option and every exit status that `risk-score --help` gives.
#   check-man-pages.sh PACKAGING_SOURCE_DIR RISK_SCORE PACKAGE VERSION
set -eu
pages=$1; scorer=$2; package=$3; version=$4
failed=0

for page in "$pages/risk.1" "$pages/risk-score.1"; do
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "FAIL: groff warns about $page:"; echo "$warnings"; failed=1
  fi
  if ! grep -q "^\.TH .* \"$package $version\" " "$page"; then
    echo "FAIL: the .TH line of $page does not name $package $version"; failed=1
  fi
done

# The page as plain text: no overstriking, ASCII hyphens.
text=$(groff -man -Tascii -P-cbou "$pages/risk-score.1" 2>/dev/null)
help=$("$scorer" --help)
options=$(printf '%s\n' "$help" | grep -o -- '--*[a-z][a-z]*' | sort -u)
[ -n "$options" ] || { echo "FAIL: found no option in risk-score --help"; exit 1; }
for option in $options; do
  if ! printf '%s\n' "$text" | grep -q -- "$option\\b"; then
    echo "FAIL: risk-score.1 does not describe $option"; failed=1
  fi
done

# "Exit status: 0 success, 1 ..., 2 wrong arguments." -> the page's EXIT STATUS section has each code.
statuses=$(printf '%s\n' "$help" | sed -n '/^Exit status:/,$p' | grep -o '\b[0-9]\b' | sort -u)
[ -n "$statuses" ] || { echo "FAIL: found no exit status in risk-score --help"; exit 1; }
section=$(printf '%s\n' "$text" | sed -n '/^EXIT STATUS/,/^[A-Z]/p')
for status in $statuses; do
  if ! printf '%s\n' "$section" | grep -q "^ *$status  "; then
    echo "FAIL: risk-score.1 has no exit status $status"; failed=1
  fi
done

# The batch line limit the page gives is the program's.
limit=$(printf '%s\n' "$help" | tr '\n' ' ' | grep -o 'longer *than *[0-9]*' | grep -o '[0-9]*$')
if ! printf '%s\n' "$text" | tr '\n' ' ' | grep -q "longer *than *$limit *bytes"; then
  echo "FAIL: risk-score.1 does not give the batch line limit of $limit bytes"; failed=1
fi

exit "$failed"
