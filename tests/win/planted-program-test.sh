#!/usr/bin/env bash
# Unpacks the portable zip as its user does, plants a DLL under the name of each system DLL
# beside dromicek.exe (tests/win/planted-dlls.sh), and uses the program under Wine's loader log:
# a file dropped from an X file manager, which brings a box; a map chosen in the open-file
# dialog and drawn; the legend. None of the planted DLLs may run, nor the program search its
# folder for one (the judge in tests/win/planted-dlls.sh says how Wine's own loads are told
# apart). A program that loads a DLL by name from its folder must fail the same judge. Runs in
# the session's prefix (tests/win/wine-prefix.sh), at its DPI.
#
#   tests/win/planted-program-test.sh PACKAGE.zip PLANTED.DLL LOADS_FROM_FOLDER.EXE XDND_SOURCE
set -euo pipefail
zip=$1 planted=$2 control=$3 xdnd=$4

fail() { echo "planted-program-test: $*" >&2; exit 1; }
here=$(dirname "$0")
. "$here/../windows.sh"
. "$here/planted-dlls.sh"
root=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
unzip -q "$zip" -d "$root"
folder=$root/Dromicek
plant "$planted" "$folder"
log=$root/loader.log

# Prints the ids of the visible windows titled $1.
titled() {
  for id in $(visible_windows); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
  done
  return 0
}
# Waits for a box, a window titled with the application's title other than the application's.
find_box() {
  for _ in $(seq 100); do
    for id in $(titled dromicek); do [ "$id" != "$app" ] && { echo "$id"; return 0; }; done
    sleep 0.1
  done
  return 1
}
# Prints "X Y" of the top-left corner of the main window's client area on the screen.
origin() {
  xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}'
}
# The number of colours in the top-left 64 x 64 of the main window's client area.
colours() {
  local x y
  read -r x y < <(origin)
  import -window root -crop "64x64+$x+$y" +repage -format %k info:
}

WINEDEBUG=$planted_debug wine "$folder/dromicek.exe" >"$log" 2>&1 &
pid=$!
main=$(find_window "Dromíček") || fail "no window titled Dromíček"
app=$(find_window "dromicek") || fail "no application window titled dromicek"

# A rejected file dropped from a file manager: its box.
eval "$(xdotool getwindowgeometry --shell "$main")"
"$xdnd" "$main" $((X + 100)) $((Y + 100)) "$folder/examples/chyba-radky-ruzne-delky.txt" copy \
  | grep -q '^finished 1' || fail "the window did not take the dropped file"
box=$(find_box) || fail "no box for the dropped file"
xdotool windowactivate --sync "$box" key Return
wait_gone "$box" || fail "Enter did not close the box"

# A map chosen in the dialog and drawn.
xdotool windowactivate --sync "$main" key ctrl+o
dialog=$(find_window "Otevřít") || fail "Ctrl+O opened no dialog titled Otevřít"
xdotool windowactivate --sync "$dialog"
xdotool type --delay 10 "$(winepath -w "$folder/examples/2-trasa-20x20.txt")"
xdotool key Return
wait_gone "$dialog" || fail "the dialog did not take the map"
# "Nakresli", at its place at 96 dpi scaled to the screen's.
read -r x y < <(origin)
dpi=${DPI:-96}
xdotool mousemove $((x + 517 * dpi / 96)) $((y + 164 * dpi / 96)) click 1
for _ in $(seq 100); do [ "$(colours)" -gt 1 ] && break; sleep 0.1; done
[ "$(colours)" -gt 1 ] || fail "Nakresli drew no map"

# The legend, drawn at the screen's dpi.
xdotool windowactivate --sync "$main" key F1
legend=$(find_window "Legenda") || fail "F1 showed no legend"
xdotool windowactivate --sync "$legend" key Return
wait_gone "$legend" || fail "Enter did not hide the legend"

xdotool windowactivate --sync "$main" key alt+F4
# The program ends once it has handled the key; one that stays fails here rather than at the
# test's time limit, with what its windows were.
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  for id in $(visible_windows); do
    echo "shown: $(xdotool getwindowname "$id" 2>/dev/null)" >&2
  done
  fail "Alt+F4 on the main window did not end the program"
fi
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "the program exited with status $status"
judge_planted "$log" "$folder" || fail "dromicek.exe loaded from its folder"

# The judge catches a program that loads a DLL by name from its folder.
cp "$control" "$folder/"
WINEDEBUG=$planted_debug wine "$folder/$(basename "$control")" >"$log" 2>&1 || true
if judge_planted "$log" "$folder" >/dev/null 2>"$root/control.txt"; then
  fail "the judge passed a program that loads a DLL from its folder"
fi
grep -q "searched its folder for comdlg32.dll" "$root/control.txt" \
  || fail "the judge missed the control's comdlg32.dll: $(head -3 "$root/control.txt")"
echo "planted-program-test: passed"
