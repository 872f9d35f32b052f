#!/usr/bin/env bash
# Runs COMMAND in a fresh X session of its own: an Xvfb screen, managed by the window manager WM
# (openbox, xfwm4, kwin or icewm), or by none. The session ends with the command, and so does its
# status.
# SCREEN, when set, is the screen's size and depth; 1280x1024x24 when not.
#
#   tests/x-session.sh none|openbox|xfwm4|kwin|icewm COMMAND [ARGUMENT...]
set -euo pipefail
wm=$1
shift

fail() { echo "x-session: $*" >&2; exit 1; }

session=$(mktemp -d)
pids=()
# The session ends in the reverse order it began, each process gone before the next is told.
# A window manager whose display goes first may crash, and KWin then starts itself again a
# second later on that display number, which a later session may have taken by then: there it
# takes over from that session's window manager.
running() {  # a process that has ended but is not yet reaped counts as ended
  local state=
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]
}
end() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || continue
    for _ in $(seq 50); do running "${pids[i]}" || break; sleep 0.1; done
    kill -KILL "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$session"
}
trap end EXIT

# Only this session's own processes may use its display. A process left from an ended session
# still names that session's display number, which this session may have been given: a window
# manager from there, such as a KWin its crash handler starts again, would take over from ours.
# The cookie is one wildcard entry (any address, any display number) of 16 random bytes.
export XAUTHORITY="$session/xauthority"
{ printf '\xff\xff\0\0\0\0\0\022MIT-MAGIC-COOKIE-1\0\020'; head -c 16 /dev/urandom; } >"$XAUTHORITY"

# Xvfb picks a free display itself and writes its number to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x1024x24}" -nolisten tcp -noreset -auth "$XAUTHORITY" \
  3>"$session/display" 2>"$session/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
[ -s "$session/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$session/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
# What manages the windows, for a test that needs a screen where none does.
export X_SESSION_WM=$wm
# The first clients wait until the server answers one.
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"

case $wm in
  none) ;;
  openbox)
    # openbox as it comes, but for the animation of minimising, which a quick restore races;
    # it logs each change of focus, for a failed run to show.
    sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
      /etc/xdg/openbox/rc.xml >"$session/openbox.xml"
    openbox --sm-disable --debug-focus --config-file "$session/openbox.xml" >"$session/wm.log" 2>&1 &
    pids+=($!) ;;
  xfwm4)
    # xfwm4 keeps its settings in xfconf, which it reaches over a session bus: one of the
    # session's own, ended with it, and with no accessibility bus for GTK to start on it.
    export DBUS_SESSION_BUS_ADDRESS NO_AT_BRIDGE=1
    DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 \
      3>"$session/bus.pid")
    pids+=("$(cat "$session/bus.pid")")
    xfwm4 --compositor=off --sm-client-disable >"$session/wm.log" 2>&1 & pids+=($!) ;;
  kwin)
    # KWin, Plasma's window manager, on X11 with no compositing, which Xvfb cannot give it, and
    # with a home of its own for the settings it writes. It too wants a session bus.
    export DBUS_SESSION_BUS_ADDRESS KWIN_COMPOSE=N XDG_CONFIG_HOME="$session/config"
    DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 \
      3>"$session/bus.pid")
    pids+=("$(cat "$session/bus.pid")")
    QT_QPA_PLATFORM=xcb kwin_x11 >"$session/wm.log" 2>&1 & pids+=($!) ;;
  icewm)
    # IceWM with its taskbar, as it comes, and with a settings folder of the session's own.
    export ICEWM_PRIVCFG="$session/icewm"
    mkdir "$ICEWM_PRIVCFG"
    icewm >"$session/wm.log" 2>&1 & pids+=($!) ;;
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
  # It announces itself before it has read its settings and theme, which takes seconds where
  # the font caches are cold, as in a fresh root. A window mapped meanwhile stays unmapped, and
  # unexposed: openbox, done starting, then waits for its next event before it takes the
  # window, and on a screen where nothing else happens none comes. The session starts once the
  # window manager has taken a window of the session's own into its normal state, xev's, each
  # look after a change of a root property of the session's own, which is such an event; and
  # once that window is gone again.
  xev -name x-session-probe -geometry 16x16+0+0 >/dev/null 2>&1 &
  probe=$!
  managed() { xprop -name x-session-probe WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
  for _ in $(seq 300); do
    managed && break
    xprop -root -f _X_SESSION_PROBE 8s -set _X_SESSION_PROBE waiting
    sleep 0.1
  done
  managed || { cat "$session/wm.log" >&2; fail "$wm manages no window"; }
  xprop -root -remove _X_SESSION_PROBE
  kill "$probe"
  wait "$probe" 2>/dev/null || true
  for _ in $(seq 100); do xprop -name x-session-probe >/dev/null 2>&1 || break; sleep 0.1; done
fi

# A command that fails shows what the window manager last said, which tells what it did.
status=0
"$@" || status=$?
if [ "$status" != 0 ] && [ -s "$session/wm.log" ]; then
  echo "x-session: $wm's last words, the command having ended with status $status:" >&2
  tail -n 150 "$session/wm.log" >&2
fi
exit "$status"
