#!/usr/bin/env bash
# Starts the real program in the X session it is given (tests/x-session.sh makes one) on a Czech
# desktop, finds its windows by their titles, and ends it with "Konec" while the legend is shown.
# With no window manager there is no frame, so the windows lie where their frames would.
#
#   tests/x-session.sh none tests/smoke.sh PROGRAM
set -euo pipefail
program=$1

fail() { echo "smoke: $*" >&2; exit 1; }
. "$(dirname "$0")/windows.sh"

LANG=cs_CZ.UTF-8 "$program" &
pid=$!

# Prints "X Y WIDTH HEIGHT" of window $1.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

main=$(find_window "Dromíček") || fail "no window titled Dromíček"
[ "$(geometry "$main")" = "203 152 625 477" ] || fail "main window at $(geometry "$main")"

# "Načíst" opens Qt's open-file dialog, which speaks the desktop's language; Escape closes it.
xdotool mousemove $((203 + 424 + 56 + 37)) $((152 + 8 + 56 + 12)) click 1
dialog=$(find_window "Otevřít") || fail "no open-file dialog titled Otevřít"
wait_focused "$dialog" || fail "the open-file dialog never had the keyboard focus"
xdotool key Escape
wait_gone "$dialog" || fail "Escape did not close the open-file dialog"

# "Legenda" and "Konec" are in the group box "Akce" at (424, 128).
xdotool mousemove $((203 + 424 + 54 + 37)) $((152 + 128 + 56 + 12)) click 1
legend=$(find_window "Legenda") || fail "no window titled Legenda"
[ "$(geometry "$legend")" = "248 148 242 214" ] || fail "legend window at $(geometry "$legend")"

xdotool mousemove $((203 + 424 + 56 + 37)) $((152 + 128 + 88 + 12)) click 1
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "the program did not end after Konec"; }
wait $pid || fail "the program exited with status $?"
echo "smoke: passed"
