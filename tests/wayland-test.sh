#!/usr/bin/env bash
# Starts the real program in a Wayland session that has an X server too, as GNOME's has: weston
# on its headless backend, with XWayland. There the program must use the X server, so that its
# windows land where it places them; told to use Wayland, or given no X server, it uses Wayland.
#
#   tests/wayland-test.sh PROGRAM
set -euo pipefail
program=$1

fail() { echo "wayland: $*" >&2; exit 1; }

session=$(mktemp -d)
chmod 700 "$session"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$session"' EXIT
export XDG_RUNTIME_DIR=$session XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=dromicek-test
unset QT_QPA_PLATFORM DISPLAY

weston --backend=headless-backend.so --use-pixman --xwayland --socket="$WAYLAND_DISPLAY" \
  --log="$session/weston.log" >"$session/weston.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$session/weston.log" \
    2>/dev/null || true)
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || { cat "$session/weston.log" "$session/weston.out" >&2; fail "weston did not start XWayland"; }

# Starts the program with the environment given, and prints its process id.
start() { env "$@" WAYLAND_DEBUG=client "$program" >/dev/null 2>"$session/program.log" & echo $!; }

. "$(dirname "$0")/windows.sh"

# Waits up to 10 seconds for an X11 window titled Dromíček on the session's X server.
on_x11() { DISPLAY=$display find_window "Dromíček" >/dev/null; }

# Waits up to 10 seconds for the program to title a Wayland window Dromíček.
on_wayland() {
  for _ in $(seq 100); do
    grep -q 'set_title("Dromíček")' "$session/program.log" && return 0
    sleep 0.1
  done
  return 1
}

pid=$(start DISPLAY="$display")
on_x11 || fail "with an X server at hand, the main window is not an X11 window"
grep -q 'set_title' "$session/program.log" && fail "with an X server at hand, a window went to Wayland"
kill "$pid"

pid=$(start DISPLAY="$display" QT_QPA_PLATFORM=wayland)
on_wayland || fail "told to use Wayland, the program did not"
kill "$pid"

pid=$(start)
on_wayland || fail "with no X server, the program does not run on Wayland"
kill "$pid"
echo "wayland: passed"
