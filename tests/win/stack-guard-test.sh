#!/usr/bin/env bash
# Checks the Windows program's stack guard and checked copies through a probe linked with them
# (tests/win/StackGuardProbe.cpp): the guard is seeded anew at each start, with a zero byte
# first; a smashed stack ends the process when its function returns, and a checked copy that
# would overrun ends it before it writes, both with STATUS_STACK_BUFFER_OVERRUN (0xC0000409,
# which Wine returns as 9, its low byte). Runs Wine in the session's prefix.
#
#   tests/win/stack-guard-test.sh STACK_GUARD_PROBE.EXE
set -euo pipefail
probe=$1

fail() { echo "stack-guard-test: $*" >&2; exit 1; }

first=$(wine "$probe" guard | tr -d '\r') || fail "the probe could not tell its guard: status $?"
second=$(wine "$probe" guard | tr -d '\r') || fail "the probe could not tell its guard: status $?"
[[ $first =~ ^[0-9a-f]{14}00$ ]] || fail "the guard $first does not end in a zero byte"
[ "$first" != 2f8e6b0a5c1d4e00 ] && [ "$first" != 2f8e6b0a5c1d4e37 ] \
  || fail "the guard kept its value before seeding"
[ "$first" != "$second" ] || fail "two starts had the same guard $first"

# mode, bytes, exit status, whether the function got to "done"
cases=(
  "write 8 0 yes"
  "write 40 9 yes"
  "copy 8 0 yes"
  "copy 40 9 no"
)
for case in "${cases[@]}"; do
  read -r mode count expected reached <<<"$case"
  status=0
  output=$(timeout 30 wine "$probe" "$mode" "$count" 2>/dev/null | tr -d '\r') || status=$?
  [ "$status" = "$expected" ] || fail "$mode of $count bytes ended with status $status, not $expected"
  got=no
  [[ $output == done* ]] && got=yes
  [ "$got" = "$reached" ] || fail "$mode of $count bytes: reaching its end was '$got', not '$reached'"
done
echo "stack-guard-test: the guard $first, and every overrun stopped"
