#!/bin/sh
# Asks the user for a risk score through the calculator window, as a calling program would.
#   examples/ask_for_score.sh [PATH_OF_RISK]          (risk on PATH without it)
# Prints name=value lines: answer=OK with the five values, answer=Cancel, or answer=none when
# the window was closed through its frame; after OK or Cancel, whether the clipboard held the
# same answer after the exit. Exit code 0 once the window has ended, 1 when there was no
# display, 2 on any other failure.
set -u
risk=${1:-risk}
cr=$(printf '\r')
nl='
'

fail() {
  echo "ask_for_score.sh: $1" >&2
  exit 2
}

# The labels are padded with blanks to a fixed width; a caller wants the words.
trim() {
  value=$1
  while [ "${value% }" != "$value" ]; do value=${value% }; done
  printf '%s' "$value"
}

# The answer exactly: a command substitution drops the last line end, so a dot follows it.
answer=$("$risk" && printf .)
status=$?
answer=${answer%.}
case $status in
  0) ;;
  1)
    echo "ask_for_score.sh: no display: the calculator could not open its window" >&2
    exit 1
    ;;
  *) fail "$risk ended with exit code $status" ;;
esac

if [ -z "$answer" ]; then
  # Closed through the frame: nothing written, and the clipboard left as it was.
  echo "answer=none"
  exit 0
fi

# Every line ends in CR LF; the lines become the positional parameters.
set --
rest=$answer
while [ -n "$rest" ]; do
  line=${rest%%"$nl"*}
  case $line in
    "$rest" | *[!"$cr"] | '') fail "the answer has a line that does not end in CR LF" ;;
  esac
  set -- "$@" "${line%"$cr"}"
  rest=${rest#*"$nl"}
done

if [ $# -eq 1 ] && [ "$1" = Cancel ]; then
  echo "answer=Cancel"
elif [ $# -eq 6 ] && [ "$1" = OK ]; then
  # The score's digits are ASCII; between them stands the decimal separator of the user's
  # regional settings, which may be more than one byte. Written here with a point.
  case $5 in
    '' | [!0-9]* | *[!0-9]) fail "the score \"$5\" is not a number" ;;
  esac
  whole=${5%%[!0-9]*}
  fraction=${5##*[!0-9]}
  score=$whole
  if [ "$whole" != "$5" ]; then
    separator=${5#"$whole"}
    case ${separator%"$fraction"} in
      *[0-9]*) fail "the score \"$5\" is not a number" ;;
    esac
    score=$whole.$fraction
  fi
  echo "answer=OK"
  echo "probability=$(trim "$2")"
  echo "exposure=$(trim "$3")"
  echo "consequence=$(trim "$4")"
  echo "score=$score"
  echo "category=$6"
else
  fail "the answer is neither OK nor Cancel"
fi

# The same text stays on the clipboard after the exit, for callers that cannot read the
# program's standard output.
read_clipboard() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    wl-paste -n
  else
    xclip -selection clipboard -o
  fi
}
if ! clipboard=$(read_clipboard && printf .); then
  echo "clipboard=unread"
elif [ "${clipboard%.}" = "$answer" ]; then
  echo "clipboard=same"
else
  echo "clipboard=different"
fi
