#!/usr/bin/env bash
# Drives the real dromicek.exe from outside, as a user would, on a Czech desktop under Wine
# (tests/x-session.sh and tests/win/wine-prefix.sh make the session): every good example through
# the real open-file dialog and "Nakresli", each picture compared with the core's own pixel for
# pixel; a rejected file's message box; the error box of a file gone before F5; the legend,
# compared with its stored picture, kept with the main window, minimised and restored with it,
# and put away by Enter; one taskbar entry, the application window's; the keyboard on the
# focused button right after start-up and after a box; and "Konec" with exit status 0.
#
#   tests/win/exe-test.sh DROMICEK.EXE DRAW_PICTURE.EXE EXAMPLES LEGEND.PNG
set -euo pipefail
exe=$1 draw=$2 examples=$3 legend_png=$4

fail() { echo "exe-test: $*" >&2; exit 1; }
. "$(dirname "$0")/../windows.sh"
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# Prints "X Y" of the top-left corner of window $1's client area on the screen. Under a window
# manager, Wine's X window is the client area and the window manager draws the frame.
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}'; }
# Clicks the middle of the control at ($2, $3) of size ($4, $5) in the client area of window $1.
click() {
  local x y
  read -r x y < <(origin "$1")
  xdotool mousemove $((x + $2 + $4 / 2)) $((y + $3 + $5 / 2)) click 1
}
# Saves the screen's rectangle $3 x $4 at ($1, $2) of window $5's client area to $6.
capture() {
  local x y
  read -r x y < <(origin "$5")
  import -window root -crop "$3x$4+$((x + $1))+$((y + $2))" +repage "$6"
}
# The number of pixels in which two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Prints the number of pixels in which the screen's rectangle of `capture` $1 to $5 differs from
# picture $6, once it shows that picture or after 10 s: Wine paints a window when it gets to it.
# PREPARE, when set, is a command run on each capture before it is compared.
differing_shown() {
  local n
  for _ in $(seq 50); do
    capture "$1" "$2" "$3" "$4" "$5" "$work/shown.png"
    [ -z "${PREPARE:-}" ] || $PREPARE "$work/shown.png"
    n=$(differing "$work/shown.png" "$6")
    [ "$n" = 0 ] && break
    sleep 0.2
  done
  echo "$n"
}

# Chooses file $1 in the open-file dialog that Ctrl+O opens.
choose() {
  xdotool windowactivate --sync "$main" key ctrl+o
  local dialog
  dialog=$(find_window "Otevřít") || fail "Ctrl+O opened no dialog titled Otevřít"
  xdotool windowactivate --sync "$dialog"
  xdotool type --delay 10 "$(winepath -w "$1")"
  xdotool key Return
  wait_gone "$dialog" || fail "the dialog did not take $1"
}

LANG=cs_CZ.UTF-8 wine "$exe" >"$work/program.log" 2>&1 &
pid=$!
main=$(find_window "Dromíček") || fail "no window titled Dromíček"
# The application's window, titled with the application's title and of no size, is the one
# that a taskbar lists; the main window is kept with it.
app=$(find_window "dromicek") || fail "no application window titled dromicek"
xprop -id "$main" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$app")\$" \
  || fail "the main window is not kept with the application's window"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR \
  || fail "the main window has a taskbar entry of its own"
# Prints the id of the box titled with the application's title, waiting as find_window does.
find_box() {
  for _ in $(seq 100); do
    for id in $(visible_windows); do
      [ "$id" != "$app" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = dromicek ] \
        && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Right after start-up the keyboard presses the focused button, "Načíst".
xdotool windowactivate --sync "$main" key Return
dialog=$(find_window "Otevřít") || fail "Enter right after start-up opened no dialog"
xdotool windowactivate --sync "$dialog" key Escape
wait_gone "$dialog" || fail "Esc did not close the dialog"

for map in "$examples"/[0-9]-*.txt; do
  choose "$map"
  wine "$draw" "$(winepath -w "$map")" "$(winepath -w "$work/expected.ppm")"
  click "$main" 480 152 75 25  # "Nakresli"
  n=$(differing_shown 0 0 417 441 "$main" "$work/expected.ppm")
  [ "$n" = 0 ] || fail "$(basename "$map"): $n pixels differ from the core's picture"
  echo "exe-test: $(basename "$map") drawn exactly"
done

choose "$examples/chyba-radky-ruzne-delky.txt"
box=$(find_box) || fail "no message box titled dromicek for a rejected file"
xdotool windowactivate --sync "$box" key Return
wait_gone "$box" || fail "Enter did not close the message box"

cp "$examples/2-trasa-20x20.txt" "$work/smazana.txt"
choose "$work/smazana.txt"
rm "$work/smazana.txt"
xdotool windowactivate --sync "$main" key F5
box=$(find_box) || fail "no error box titled dromicek for a file gone before F5"
xdotool windowactivate --sync "$box" key Return
wait_gone "$box" || fail "Enter did not close the error box"
# The box gave the keyboard back to "Načíst", where it was.
xdotool windowactivate --sync "$main" key space
dialog=$(find_window "Otevřít") || fail "Space after the error box opened no dialog"
xdotool windowactivate --sync "$dialog" key Escape
wait_gone "$dialog" || fail "Esc did not close the dialog"

click "$main" 478 184 75 25  # "Legenda"
legend=$(find_window "Legenda") || fail "no window titled Legenda"
convert "$legend_png" -crop 242x214+0+0 +repage "$work/stored.png"
# The button lies over the picture; everything else is the stored picture.
cover_button() { convert "$1" -fill black -draw "rectangle 88,184 162,208" "$1"; }
cover_button "$work/stored.png"
n=$(PREPARE=cover_button differing_shown 0 0 242 214 "$legend" "$work/stored.png")
[ "$n" = 0 ] || fail "the legend differs from its stored picture in $n pixels"
xprop -id "$legend" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$main")\$" \
  || fail "the legend is not kept with the main window"
# Minimising the main window takes the legend along; the application's window brings both back,
# the legend where it was.
read -r lx ly < <(origin "$legend")
xdotool windowminimize "$main"
wait_gone "$main" || fail "the main window did not go when minimised"
wait_gone "$legend" || fail "the legend did not go with the minimised main window"
xdotool windowactivate "$app"
main=$(find_window "Dromíček") || fail "the main window did not come back"
legend=$(find_window "Legenda") || fail "the legend did not come back with the main window"
[ "$(origin "$legend")" = "$lx $ly" ] || fail "the legend came back at $(origin "$legend"), not at $lx $ly"
click "$legend" 88 184 75 25  # "OK"
wait_gone "$legend" || fail "OK did not hide the legend"
# Shown again, it has "OK" focused, as a dialog has its default button.
click "$main" 478 184 75 25  # "Legenda"
legend=$(find_window "Legenda") || fail "no window titled Legenda the second time"
xdotool windowactivate --sync "$legend" key Return
wait_gone "$legend" || fail "Enter did not hide the legend"

click "$main" 480 216 75 25  # "Konec"
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "the program did not end after Konec"; }
status=0
wait $pid || status=$?
pid=
[ "$status" = 0 ] || fail "the program exited with status $status"
echo "exe-test: passed"
