#!/usr/bin/env bash
# Runs COMMAND in a fresh X session of its own: an Xvfb screen, managed by the window manager WM
# (openbox or xfwm4), or by none. The session ends with the command, and so does its status.
#
#   tests/x-session.sh none|openbox|xfwm4 COMMAND [ARGUMENT...]
set -euo pipefail
wm=$1
shift

fail() { echo "x-session: $*" >&2; exit 1; }

session=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$session"' EXIT

# Xvfb picks a free display itself and writes its number to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
[ -s "$session/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$session/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE

case $wm in
  none) ;;
  openbox) openbox --sm-disable >"$session/wm.log" 2>&1 & pids+=($!) ;;
  # xfwm4 keeps its settings in xfconf, which it reaches over a session bus.
  xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$session/wm.log" 2>&1 &
         pids+=($!) ;;
  *) fail "unknown window manager $wm" ;;
esac
if [ "$wm" != none ]; then
  # A window manager announces itself on the root window once it manages the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' \
    || { cat "$session/wm.log" >&2; fail "$wm did not start"; }
fi

"$@"
