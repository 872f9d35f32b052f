#!/usr/bin/env bash
# Installs Dromíček with its installer, silently, into the session's Wine prefix (tests/x-session.sh
# and tests/win/wine-prefix.sh make the session); checks the files, the Start-menu shortcut and
# the "Apps & features" entry; starts the installed program, shows its legend and ends it by
# closing its main window with Alt+F4; uninstalls it and checks that nothing of it is left.
#
#   tests/win/install-test.sh INSTALLER.EXE
set -euo pipefail
installer=$1

fail() { echo "install-test: $*" >&2; exit 1; }
. "$(dirname "$0")/../windows.sh"

drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Dromíček"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dromíček.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dromicek'
log=$(mktemp)
trap 'rm -f "$log" "$log.reg"' EXIT

# Prints the value $1 of the uninstall entry, or nothing: strings without their quotes, numbers
# as dword:HEX. The key is exported as UTF-16, which keeps the entry's Czech letters.
entry() {
  wine reg export "$key" "$(winepath -w "$log.reg")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16LE -t UTF-8 "$log.reg" | tr -d '\r' \
    | sed -n "s/^\"$1\"=\"\\{0,1\\}\\([^\"]*\\)\"\\{0,1\\}\$/\\1/p"
}

wine "$installer" /S >"$log" 2>&1 || fail "the installer exited with status $?"
for file in dromicek.exe uninstall.exe LICENSE.txt README.txt examples/1-ukazka-barev.txt \
    examples/3-nejvetsi-256x256.txt; do
  [ -f "$folder/$file" ] || fail "the installer left out $file"
done
cmp -s "$folder/dromicek.exe" "$(dirname "$installer")/win/dromicek.exe" \
  || fail "the installed program is not the one built"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
[ "$(entry Publisher)" = "Dromíček developers" ] || fail "the entry's publisher is '$(entry Publisher)'"
[ "$(entry DisplayVersion)" = 1.0.0 ] || fail "the entry's version is '$(entry DisplayVersion)'"
[ "$(entry DisplayName)" = "Dromíček" ] || fail "the entry's name is '$(entry DisplayName)'"
entry DisplayIcon | grep -q 'dromicek.exe,0$' || fail "the entry has no icon"
size=$(entry EstimatedSize)
size=$((16#${size#dword:}))
[ "$size" -gt 100 ] || fail "the entry's size is $size KiB"
echo "install-test: installed, $size KiB"

wine "C:\\Program Files\\Dromíček\\dromicek.exe" >"$log" 2>&1 &
pid=$!
main=$(find_window "Dromíček") || { kill $pid; fail "the installed program shows no window"; }
xdotool windowactivate --sync "$main" key F1
legend=$(find_window "Legenda") || { kill $pid; fail "F1 showed no legend"; }
# Closing the main window from its frame ends the program, legend and all.
xdotool windowactivate --sync "$main" key alt+F4
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "closing the main window did not end the program"; }
status=0
wait $pid || status=$?
[ "$status" = 0 ] || fail "the installed program exited with status $status"
wait_gone "$legend" || fail "the legend stayed after the program ended"

# The uninstaller copies itself away, starts the copy and returns, so its work is waited for.
wine "$folder/uninstall.exe" /S >"$log" 2>&1 || fail "the uninstaller exited with status $?"
for _ in $(seq 100); do [ -e "$folder" ] || [ -e "$shortcut" ] || break; sleep 0.2; done
[ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | head -3 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left the Apps & features entry"
echo "install-test: passed"
