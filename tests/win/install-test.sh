#!/usr/bin/env bash
# Installs Dromíček with its installer into the session's Wine prefix (tests/x-session.sh and
# tests/win/wine-prefix.sh make the session, a Czech desktop), as a user and as a script would:
#  - silently: the files, their Windows line ends, the Start-menu shortcut, the "Apps & features"
#    entry, the installer's Czech version resource and the language it stores;
#  - with the installed program running: a silent upgrade and a silent uninstall fail and leave
#    everything in place; the installer and the uninstaller ask to close the program, and once it
#    is closed, the uninstaller's Retry uninstalls it all;
#  - a file that cannot be removed fails the uninstall and keeps the uninstaller and its entry;
#  - the uninstaller's copy removes uninstall.exe although the uninstaller still runs from it
#    when the copy gets there.
#
#   tests/win/install-test.sh INSTALLER.EXE FILE_FACTS.EXE
set -euo pipefail
installer=$1 facts=$2

fail() { echo "install-test: $*" >&2; exit 1; }
. "$(dirname "$0")/../windows.sh"
. "$(dirname "$0")/uninstall-entry.sh"

drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Dromíček"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dromíček.lnk"
files=(dromicek.exe uninstall.exe LICENSE.txt README.txt examples/1-ukazka-barev.txt
  examples/3-nejvetsi-256x256.txt)
log=$(mktemp)
program=
trap '[ -n "$program" ] && kill "$program" 2>/dev/null; rm -f "$log"' EXIT

installed() {  # true when every file, the shortcut and the entry are there
  for file in "${files[@]}"; do [ -f "$folder/$file" ] || return 1; done
  [ -f "$shortcut" ] || return 1
  read_entries
  has_entry
}
# The uninstaller copies itself away, starts the copy and returns 0, so its work is waited for.
wait_uninstalled() {
  for _ in $(seq 100); do [ -e "$folder" ] || [ -e "$shortcut" ] || break; sleep 0.2; done
  [ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | head -3 | tr '\n' ' ')"
  [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
  read_entries
  ! has_entry || fail "the uninstaller left the Apps & features entry"
}
# True while a copy that the uninstaller started from the temporary folder (~nsuN.tmp\Un*.exe)
# runs in this prefix: Wine names its processes by their Windows command lines.
copy_running() {
  local pid
  for pid in $(pgrep -f '\\~nsu[^\\]*\.tmp\\Un[^\\]*\.exe'); do
    grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && return 0
  done
  return 1
}
wait_copy_ended() {
  for _ in $(seq 200); do copy_running || return 0; sleep 0.1; done
  fail "the uninstaller's copy did not end"
}
# Runs the uninstaller in place, silently, as only that way tells its exit status. Its folder is
# named in the short form, as the rest of the command line is that folder, unquoted.
uninstall_in_place() {
  wine "$folder/uninstall.exe" /S "_?=$(winepath -s 'C:\Program Files\Dromíček')" >"$log" 2>&1
}
start_program() {
  wine "C:\\Program Files\\Dromíček\\dromicek.exe" >"$log" 2>&1 &
  program=$!
  main=$(find_window "Dromíček") || fail "the installed program shows no window"
}
# Ends the program by closing its main window with Alt+F4, as its user does.
close_program() {
  xdotool windowactivate --sync "$main" key alt+F4
  for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program" 2>/dev/null && fail "closing the main window did not end the program"
  local status=0
  wait "$program" || status=$?
  program=
  [ "$status" = 0 ] || fail "the installed program exited with status $status"
}
facts() { wine "$facts" "$@" 2>&1 | tr -d '\r'; }

# Silently.
wine "$installer" /S >"$log" 2>&1 || fail "the installer exited with status $?"
installed || fail "the installer left out a file, the shortcut or the entry"
cmp -s "$folder/dromicek.exe" "$(dirname "$installer")/win/dromicek.exe" \
  || fail "the installed program is not the one built"
for text in README.txt LICENSE.txt; do
  ! grep -qv $'\r$' "$folder/$text" || fail "the installed $text has lines that do not end in CR LF"
done
# The entry as read by `installed`, once the installer had ended.
[ "$(entry Publisher)" = "Dromíček developers" ] || fail "the entry's publisher is '$(entry Publisher)'"
[ "$(entry DisplayVersion)" = 1.0.0 ] || fail "the entry's version is '$(entry DisplayVersion)'"
[ "$(entry DisplayName)" = "Dromíček" ] || fail "the entry's name is '$(entry DisplayName)'"
icon=$(entry DisplayIcon)
[[ $icon == *'dromicek.exe,0' ]] || fail "the entry's icon is '$icon'"
size=$(entry EstimatedSize)
size=$((16#${size#dword:}))
[ "$size" -gt 100 ] || fail "the entry's size is $size KiB"
# Czech, the system's language, stored although no language page was shown.
[ "$(entry 'Installer Language')" = 1029 ] \
  || fail "the silent install stored the language '$(entry 'Installer Language')'"
description=$(facts version "$(winepath -w "$installer")" FileDescription)
[ "$description" = "Dromíček: instalační program" ] \
  || fail "the installer's FileDescription is '$description'"
echo "install-test: installed, $size KiB"

# With the program running.
start_program
xdotool windowactivate --sync "$main" key F1
legend=$(find_window "Legenda") || fail "F1 showed no legend"
status=0
wine "$installer" /S >"$log" 2>&1 || status=$?
[ "$status" != 0 ] || fail "a silent upgrade over the running program exited with status 0"
status=0
uninstall_in_place || status=$?
[ "$status" != 0 ] || fail "a silent uninstall of the running program exited with status 0"
wine "$folder/uninstall.exe" /S >"$log" 2>&1 || fail "the uninstaller exited with status $?"
wait_copy_ended
installed || fail "a silent uninstall of the running program removed a part of it"
# The installer, in the language stored, asks to close the program; Storno stops it.
wine "$installer" >"$log" 2>&1 &
page=$(find_window "Instalace programu Dromíček ") || fail "the installer shows no Czech page"
xdotool windowactivate --sync "$page" key Return  # Instalovat
box=$(find_box "Instalace programu Dromíček" "$page") || fail "the installer did not ask to close the program"
xdotool windowactivate --sync "$box" key Escape  # Storno
wait_gone "$box" || fail "Storno did not take the box away"
xdotool windowactivate --sync "$page" key Escape
wait_gone "$page" || fail "the stopped installer stayed"
installed || fail "the stopped installer removed a part of the program"
# The uninstaller, asked in the language stored, asks to close the program; Retry, with the
# program still running, asks again.
wine "$folder/uninstall.exe" >"$log" 2>&1 || fail "the uninstaller exited with status $?"
page=$(find_window "Odinstalace programu Dromíček ") || fail "the uninstaller shows no Czech page"
copy_running || fail "the uninstaller's page is shown by no copy of it seen in the temporary folder"
xdotool windowactivate --sync "$page" key Return
box=$(find_box "Odinstalace programu Dromíček" "$page") || fail "the uninstaller did not ask to close the program"
xdotool windowactivate --sync "$box" key Return
wait_gone "$box" || true
box=$(find_box "Odinstalace programu Dromíček" "$page") || fail "Retry with the program running did not ask again"
installed || fail "the uninstaller removed a part of the running program"
# Closing the main window from its frame ends the program, legend and all.
close_program
wait_gone "$legend" || fail "the legend stayed after the program ended"
xdotool windowactivate --sync "$box" key Return
wait_gone "$box" || fail "Retry did not take the box away"
sleep 1
xdotool windowactivate --sync "$page" key Return  # Zavřít
wait_uninstalled
echo "install-test: the running program stopped the upgrade and the uninstall"

# A file that stays: the uninstall fails and can be run again.
wine "$installer" /S >"$log" 2>&1 || fail "the installer exited with status $?"
rm "$folder/LICENSE.txt"
mkdir -p "$folder/LICENSE.txt/kept"
status=0
uninstall_in_place || status=$?
[ "$status" != 0 ] || fail "an uninstall that left a file exited with status 0"
[ -f "$folder/uninstall.exe" ] || fail "an uninstall that left a file removed the uninstaller"
[ ! -e "$folder/dromicek.exe" ] || fail "an uninstall that left a file left the program too"
[ ! -e "$shortcut" ] || fail "an uninstall that removed the program left its shortcut"
read_entries
has_entry || fail "an uninstall that left a file removed its entry"
rm -r "$folder/LICENSE.txt"
# The uninstaller's copy may get to uninstall.exe before the uninstaller that started it has
# ended, and Windows removes no file of a running program: a second uninstaller, run in place and
# left on its first page until the copy has removed the entry, holds the file as long. Once it
# is closed, the copy removes uninstall.exe and the folder too.
wine "$folder/uninstall.exe" "_?=$(winepath -s 'C:\Program Files\Dromíček')" >/dev/null 2>&1 &
held=$!
page=$(find_window "Odinstalace programu Dromíček ") || fail "the uninstaller shows no Czech page"
wine "$folder/uninstall.exe" /S >"$log" 2>&1 || fail "the uninstaller exited with status $?"
for _ in $(seq 100); do read_entries; has_entry || break; sleep 0.2; done
! has_entry || fail "the uninstaller's copy did not remove the entry"
xdotool windowactivate --sync "$page" key Escape
wait_gone "$page" || fail "the uninstaller held on its first page did not close"
wait "$held" || true
wait_uninstalled
echo "install-test: passed"
