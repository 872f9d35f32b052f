#!/usr/bin/env bash
# Checks that the program is one executable of at most 400 KB that needs only the DLLs that ship
# with Windows; that its header asks for ASLR, high-entropy ASLR and DEP; that it restricts the
# DLL search (it imports SetDefaultDllDirectories) and its functions check a stack guard (the
# link map MAP says where the guard's failure lies, and the code calls it); and that the Wine
# session turns a crash into a failure within seconds.
#
#   tests/win/exe-check.sh DROMICEK.EXE OBJDUMP CRASH.EXE MAP
set -euo pipefail
exe=$1 objdump=$2 crash=$3 map=$4

fail() { echo "exe-check: $*" >&2; exit 1; }

size=$(stat -c %s "$exe")
[ "$size" -le $((400 * 1024)) ] || fail "dromicek.exe is $size bytes, over 400 KB"
# The DLLs imported at start are in the import table; those loaded on first use are named only
# in the program's data, as GNU ld writes no delay-import directory.
system='advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleacc oleaut32 shell32 user32 windowscodecs'
imported=$("$objdump" -p "$exe" | awk '/DLL Name:/ {print tolower($3)}')
named=$(grep -aoiE '[a-z0-9_]+\.dll' "$exe" | tr 'A-Z' 'a-z' | sort -u)
for dll in $(printf '%s\n' $imported $named | sort -u); do
  [[ " $system " == *" ${dll%.dll} "* ]] || fail "dromicek.exe needs $dll, which Windows does not ship"
done
# A screen reader's DLLs wait for the first screen reader: a start with none need not load them.
for dll in oleacc.dll oleaut32.dll; do
  ! grep -qx "$dll" <<<"$imported" || fail "dromicek.exe loads $dll at start"
done
echo "exe-check: $size bytes, needing at start: $(echo $imported), and later: $(comm -13 \
  <(printf '%s\n' $imported | sort -u) <(printf '%s\n' $named | sort -u) | tr '\n' ' ')"

header=$("$objdump" -p "$exe")
characteristics=$(sed -n '/^DllCharacteristics/,/^SizeOf/p' <<<"$header")
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  grep -qw "$flag" <<<"$characteristics" || fail "dromicek.exe's header lacks $flag"
done
# ASLR moves only an image that has its relocations.
grep -qE '^Entry 5 [0-9a-f]+ [0-9a-f]*[1-9a-f][0-9a-f]* Base Relocation Directory' <<<"$header" \
  || fail "dromicek.exe has no base relocations, so ASLR cannot move it"
# Prints the functions that objdump's header $1 lists as imported from the DLL $2. Each DLL's
# name is followed by a line of column headings and a line for each function; binutils 2.39 and
# later put an Ordinal column before the hint ("vma:  Hint/Ord Member-Name Bound-To" before,
# "vma:     Ordinal  Hint  Member-Name  Bound-To" since), so the name is read from the column
# headed Member-Name.
imports_from() {
  awk -v want="$2" '
    /DLL Name:/ {dll = tolower($3); column = 0; next}
    dll != "" && $1 == "vma:" {for (i = 1; i <= NF; i++) if ($i == "Member-Name") column = i; next}
    NF == 0 {dll = ""; next}
    dll == want && column > 0 && $1 ~ /^[0-9a-f]+$/ {print $column}' <<<"$1"
}
# Both forms, as Debian 12's binutils 2.40 and Debian 13's 2.44 write them: the DLL that follows
# kernel32 in the table lends it none of its functions.
samples=(
  $'\tDLL Name: KERNEL32.dll\n\tvma:  Hint/Ord Member-Name Bound-To\n'\
$'\t1c2a8\t  283  SetDefaultDllDirectories\n\n'\
$'\tDLL Name: USER32.dll\n\tvma:  Hint/Ord Member-Name Bound-To\n\t1c300\t  412  MessageBoxW\n'
  $'\tDLL Name: KERNEL32.dll\n\tvma:     Ordinal  Hint  Member-Name  Bound-To\n'\
$'\t0001c2a8  <none>  011b  SetDefaultDllDirectories\n\n'\
$'\tDLL Name: USER32.dll\n\tvma:     Ordinal  Hint  Member-Name  Bound-To\n'\
$'\t0001c300  <none>  019c  MessageBoxW\n'
)
for sample in "${samples[@]}"; do
  [ "$(imports_from "$sample" kernel32.dll)" = SetDefaultDllDirectories ] \
    || fail "the import table is misread in the form: $(sed -n 2p <<<"$sample")"
done
kernel32=$(imports_from "$header" kernel32.dll)
grep -qx SetDefaultDllDirectories <<<"$kernel32" \
  || fail "dromicek.exe does not restrict the DLL search: no SetDefaultDllDirectories from kernel32"
failure=$(awk '$1 ~ /^0x/ && $2 == "__stack_chk_fail" {print $1}' "$map")
[ -n "$failure" ] || fail "the link map has no __stack_chk_fail: the program has no stack guard"
failure=$(printf '%x' "$failure")
checks=$("$objdump" -d "$exe" | grep -cE "(call|j[a-z]+) +0x$failure\$" || true)
[ "$checks" -gt 0 ] || fail "no function of dromicek.exe checks the stack guard"
echo "exe-check: ASLR, high-entropy ASLR, DEP, the DLL search restricted, $checks stack guard checks"

status=0
timeout 30 wine "$crash" >/dev/null 2>&1 || status=$?
[ "$status" != 124 ] || fail "a crash kept Wine waiting"
[ "$status" != 0 ] || fail "a crash ended with status 0"
echo "exe-check: a crash ends with status $status"
