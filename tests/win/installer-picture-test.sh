#!/usr/bin/env bash
# The installer's finish page at 96, 120, 144 and 192 dpi, each in a Wine prefix of its own on
# the session's display (tests/x-session.sh makes it): its side picture is the one drawn for
# that dpi, shown pixel for pixel as it was drawn, with nothing stretched or smeared.
#
#   tests/win/installer-picture-test.sh INSTALLER.EXE WINDOW_TEXTS.EXE PICTURES_FOLDER
set -euo pipefail
installer=$1 texts=$2 pictures=$3

fail() { echo "installer-picture-test: $*" >&2; exit 1; }
. "$(dirname "$0")/../windows.sh"

# Inside a prefix at $DPI: installs up to the finish page, and compares its picture.
if [ "${4:-}" = --inside ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  wine "$installer" >/dev/null 2>&1 &
  # Waits for the installer's page to show the enabled button $1, as its user does before
  # pressing Enter: the window is shown before its controls are ready for the key. A read that
  # failed is read again, and named if it was the last.
  wait_button() {
    local shown status
    for _ in $(seq 50); do
      status=0
      shown=$(wine "$texts" "Instalace programu" 2>/dev/null | tr -d '\r') || status=$?
      grep -qxF "$(printf 'Button\t%s' "$1")" <<<"$shown" && return 0
      sleep 0.2
    done
    printf '%s\n' "$shown" >&2
    [ "$status" = 0 ] || fail "the installer's pages could not be read at $DPI dpi: status $status"
    fail "the installer showed no $1 at $DPI dpi"
  }
  page=$(find_window "Instalace programu Dromíček ") || fail "no installer page at $DPI dpi"
  wait_button "&Instalovat"
  xdotool windowactivate --sync "$page" key Return
  wait_button "&Dokončit"
  # The whole picture but its last rows of white, which the page's lower edge may cover.
  read -r width height <<<"$(identify -format '%w %h' "$pictures/wizard-$DPI.bmp")"
  shown=$((height * 9 / 10))
  import -window "$page" -crop "${width}x$shown+0+0" +repage "$work/page.png"
  convert "$pictures/wizard-$DPI.bmp" -crop "${width}x$shown+0+0" +repage "$work/drawn.png"
  differing=$(compare -metric AE "$work/page.png" "$work/drawn.png" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "at $DPI dpi the page's picture differs in $differing pixels"
  xdotool windowactivate --sync "$page" key Return  # "Dokončit"; the prefix ends the program
  wait_gone "$page" || fail "the finish page stayed at $DPI dpi"
  exit 0
fi

for dpi in 96 120 144 192; do
  DPI=$dpi "$(dirname "$0")/wine-prefix.sh" "$0" "$installer" "$texts" "$pictures" --inside
done
echo "installer-picture-test: the side picture is shown as drawn at 96, 120, 144 and 192 dpi"
