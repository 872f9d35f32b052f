#!/usr/bin/env bash
# Makes the README's screenshot from the real program: the main window with the 20 x 20 example
# track drawn and the legend beside it, framed by openbox on an Xvfb screen, taken with
# ImageMagick's import as a PNG, so that every colour is exactly the program's own.
#
#   ./build.sh screenshot [OUTPUT.png]      installs what is missing, builds, runs this
#   docs/make-screenshot.sh PROGRAM OUTPUT.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(readlink -f "$1")
output=$(readlink -f "$2")

# The steps below run inside an X session of their own, with openbox managing its screen.
if [ -z "${DROMICEK_SCREENSHOT_SESSION:-}" ]; then
  DROMICEK_SCREENSHOT_SESSION=1 exec "$here/../tests/x-session.sh" openbox "$0" "$program" "$output"
fi

fail() { echo "screenshot: $*" >&2; exit 1; }

. "$here/../tests/windows.sh"
# Prints the shell assignments X, Y, WIDTH and HEIGHT of window $1's own area on the screen.
client() { xwininfo -id "$1" | awk '/Absolute upper-left X/{print "X=" $4} /Absolute upper-left Y/{print "Y=" $4} /Width:/{print "WIDTH=" $2} /Height:/{print "HEIGHT=" $2}'; }
# Clicks the point ($2, $3) of window $1's own area.
click() { eval "$(client "$1")"; xdotool mousemove $((X + $2)) $((Y + $3)) click 1; }
# Prints the colour of the screenshot's pixel ($1, $2) as #RRGGBB.
colour() { convert "$output" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1; }

# A quiet blue desktop behind the windows.
xsetroot -solid '#3D6A8F'
cd "$here/../examples"  # the first open-file dialog opens here
LANG=cs_CZ.UTF-8 "$program" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

main=$(find_window "Dromíček") || fail "no main window"
click "$main" $((424 + 56 + 37)) $((8 + 56 + 12))  # Načíst
dialog=$(find_window "Otevřít") || fail "no open-file dialog"
wait_focused "$dialog" || fail "the open-file dialog never had the keyboard focus"
xdotool type --delay 10 "2-trasa-20x20.txt"
xdotool key Return
wait_gone "$dialog" || fail "the open-file dialog did not close"
click "$main" $((424 + 56 + 37)) $((128 + 24 + 12))  # Nakresli
click "$main" $((424 + 54 + 37)) $((128 + 56 + 12))  # Legenda
legend=$(find_window "Legenda") || fail "no legend window"
xdotool windowmove "$legend" 840 152
xdotool windowactivate --sync "$main"
xdotool mousemove 1270 1014
sleep 1  # let both windows repaint

# Both frames, with a margin of the desktop around them.
left=195 top=144 right=$((840 + 244 + 8)) bottom=$((152 + 477 + 8))
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -strip \
  -define png:compression-level=9 "$output"

# The map's squares and the legend's swatches must show their colours exactly.
eval "$(client "$main")"
mainX=$((X - left)) mainY=$((Y - top))
checks=(
  "$((mainX + 5)) $((mainY + 5)) #000000"      # line 1: forbidden cells
  "$((mainX + 25)) $((mainY + 25)) #00FFFF"    # the start
  "$((mainX + 85)) $((mainY + 85)) #008000"    # the road
  "$((mainX + 45)) $((mainY + 235)) #00FF00"   # the safe and slow road
  "$((mainX + 385)) $((mainY + 385)) #FF00FF"  # the goal
)
eval "$(client "$legend")"
checks+=("$((X - left + 9)) $((Y - top + 10)) #040204")
for check in "${checks[@]}"; do
  read -r x y expected <<<"$check"
  [ "$(colour "$x" "$y")" = "$expected" ] || fail "pixel $x, $y is $(colour "$x" "$y"), not $expected"
done
size=$(stat -c %s "$output")
[ "$size" -lt $((100 * 1024)) ] || fail "$output is $size bytes, over 100 KiB"
echo "screenshot: wrote $output ($size bytes)"
