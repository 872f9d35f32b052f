#!/usr/bin/env bash
# Starts the program where there is no display, as from an SSH session: with none named, and
# with one named that does not answer. Each time it must say so in one line on standard error
# and end with status 1, not in Qt's abort.
#
#   tests/no-display.sh PROGRAM
set -uo pipefail
program=$1

fail() { echo "no-display: $*" >&2; exit 1; }
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

for display in "" ":987"; do
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY="$display" \
    XDG_RUNTIME_DIR="$runtime" timeout 20 "$program" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 1 ] || fail "with DISPLAY='$display' the program ended with status $status: $err"
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "with DISPLAY='$display' it said more than one line: $err"
  [[ "$err" == *"no graphical desktop"* ]] || fail "with DISPLAY='$display' it said: $err"
done
echo "no-display: passed"
