#!/usr/bin/env bash
# Checks that the program is one executable of at most 400 KB that needs only the DLLs that ship
# with Windows, and that the Wine session turns a crash into a failure within seconds.
#
#   tests/win/exe-check.sh DROMICEK.EXE OBJDUMP CRASH.EXE
set -euo pipefail
exe=$1 objdump=$2 crash=$3

fail() { echo "exe-check: $*" >&2; exit 1; }

size=$(stat -c %s "$exe")
[ "$size" -le $((400 * 1024)) ] || fail "dromicek.exe is $size bytes, over 400 KB"
# The DLLs imported at start are in the import table; those loaded on first use are named only
# in the program's data, as GNU ld writes no delay-import directory.
system='advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 shell32 user32 windowscodecs'
imported=$("$objdump" -p "$exe" | awk '/DLL Name:/ {print tolower($3)}')
named=$(grep -aoiE '[a-z0-9_]+\.dll' "$exe" | tr 'A-Z' 'a-z' | sort -u)
for dll in $(printf '%s\n' $imported $named | sort -u); do
  [[ " $system " == *" ${dll%.dll} "* ]] || fail "dromicek.exe needs $dll, which Windows does not ship"
done
echo "exe-check: $size bytes, needing at start: $(echo $imported), and later: $(comm -13 \
  <(printf '%s\n' $imported | sort -u) <(printf '%s\n' $named | sort -u) | tr '\n' ' ')"

status=0
timeout 30 wine "$crash" >/dev/null 2>&1 || status=$?
[ "$status" != 124 ] || fail "a crash kept Wine waiting"
[ "$status" != 0 ] || fail "a crash ended with status 0"
echo "exe-check: a crash ends with status $status"
