#!/usr/bin/env bash
# Starts the installer from a downloads folder with a DLL planted under the name of each system
# DLL (tests/win/planted-dlls.sh), installs silently, plants the same beside the installed
# uninstaller and uninstalls silently, all under Wine's loader log. Neither the installer, nor
# the uninstaller, nor the copy of itself that the uninstaller starts from the temporary folder
# may run a planted DLL or search its own folder for one. NSIS's stub keeps the search to
# system32 itself; this shows that it does. Runs in the session's prefix (tests/win/wine-prefix.sh).
#
#   tests/win/planted-installer-test.sh INSTALLER.EXE PLANTED.DLL
set -euo pipefail
installer=$1 planted=$2

fail() { echo "planted-installer-test: $*" >&2; exit 1; }
. "$(dirname "$0")/planted-dlls.sh"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
downloads=$root/Downloads
mkdir "$downloads"
cp "$installer" "$downloads/"
plant "$planted" "$downloads"
folder="$WINEPREFIX/drive_c/Program Files/Dromíček"
temp=$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r') \
  || fail "cmd could not tell the temporary folder"
temp=$(winepath -u "$temp") || fail "winepath could not read the temporary folder $temp"
[ -d "$temp" ] || fail "no temporary folder $temp in the prefix"

# The stub imports shell32, and Wine binds shell32's imports before the stub runs, looking in
# the stub's folder first and taking a file of the name shcore.dll found there, which then
# breaks shell32. Windows binds a known DLL's imports to known DLLs, shcore among them; here
# Wine is told to take its own copy, and the judge still sees the folder in the log.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;shcore=b"

status=0
WINEDEBUG=$planted_debug wine "$downloads/$(basename "$installer")" /S >"$root/install.log" 2>&1 \
  || status=$?
[ "$status" = 0 ] || fail "the installer exited with status $status"
[ -f "$folder/dromicek.exe" ] && [ -f "$folder/uninstall.exe" ] \
  || fail "the installer did not install the program and its uninstaller"
judge_planted "$root/install.log" "$downloads" || fail "the installer loaded from its folder"

plant "$planted" "$folder"
status=0
WINEDEBUG=$planted_debug wine "$folder/uninstall.exe" /S >"$root/uninstall.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the uninstaller exited with status $status"
# The uninstaller starts its copy and returns; the copy ends before the Wine server is idle.
wineserver -w
[ ! -e "$folder/dromicek.exe" ] || fail "the uninstaller left dromicek.exe"
grep -aq 'Loaded L"[^"]*\\\\Temp\\\\[^"]*\.exe" at [0-9A-F]*: native' "$root/uninstall.log" \
  || fail "the uninstaller ran no copy of itself from the temporary folder"
judge_planted "$root/uninstall.log" "$folder" "$temp/" \
  || fail "the uninstaller or its copy loaded from its folder"
rm -f "$folder"/*.dll "$folder"/*.drv
echo "planted-installer-test: passed"
