# Finding a program's windows on the X display in DISPLAY, for the scripts that drive it:
#   . tests/windows.sh

# Prints the ids of the visible windows.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null; }

# Prints the id of the visible window titled exactly $1, waiting up to 10 seconds. Titles are
# compared whole, because a regular expression in xdotool misses letters such as "ř" where the
# system has no Czech locale.
find_window() {
  for _ in $(seq 100); do
    for id in $(visible_windows); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Prints the id of a visible window titled $1 other than the window $2, waiting up to 10 seconds:
# a box over the window whose title it has.
find_box() {
  for _ in $(seq 100); do
    for id in $(visible_windows); do
      [ "$id" != "$2" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] \
        && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Waits up to 10 seconds for window $1 to be gone from view; false if it stays.
wait_gone() {
  for _ in $(seq 100); do visible_windows | grep -qx "$1" || return 0; sleep 0.1; done
  return 1
}

# Waits up to 10 seconds for window $1 to have the keyboard focus, as a user does before typing:
# a program gives a window it has just shown the focus only once the server has shown it.
wait_focused() {
  for _ in $(seq 100); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}
