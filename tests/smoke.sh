#!/usr/bin/env bash
# Starts the real program in an X window under Xvfb, with no window manager and so no frame,
# finds its windows by their titles, and ends it with "Konec" while the legend is shown.
set -euo pipefail
program=$1

fail() { echo "smoke: $*" >&2; exit 1; }

exec 3< <(:)
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
[ -s "$fdfile" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$fdfile")"
unset QT_QPA_PLATFORM

"$program" &
pid=$!

# Prints the window id of the visible window titled exactly $1, waiting up to 10 seconds.
find_window() {
  for _ in $(seq 100); do
    if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ]; then
      echo "$id"; return 0
    fi
    sleep 0.1
  done
  return 1
}

# Prints "X Y WIDTH HEIGHT" of window $1.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

main=$(find_window "Dromíček") || fail "no window titled Dromíček"
[ "$(geometry "$main")" = "203 152 625 477" ] || fail "main window at $(geometry "$main")"

# "Legenda" and "Konec" are in the group box "Akce" at (424, 128).
xdotool mousemove $((203 + 424 + 54 + 37)) $((152 + 128 + 56 + 12)) click 1
legend=$(find_window "Legenda") || fail "no window titled Legenda"
[ "$(geometry "$legend")" = "248 148 242 214" ] || fail "legend window at $(geometry "$legend")"

xdotool mousemove $((203 + 424 + 56 + 37)) $((152 + 128 + 88 + 12)) click 1
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "the program did not end after Konec"; }
wait $pid || fail "the program exited with status $?"
echo "smoke: passed"
