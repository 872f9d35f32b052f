#!/usr/bin/env bash
# Reads every window of an interactive install and uninstall, page by page, as its user reads
# them: on the session's Czech desktop (tests/x-session.sh and tests/win/wine-prefix.sh make the
# session) and on an English one in a prefix of its own. Each speaks the desktop's language with
# no question asked: the titles are "Instalace programu Dromíček" and "Odinstalace programu
# Dromíček", and no word of the English screens shows on the Czech ones, nor one of the Czech
# screens on the English ones. The language is stored for the uninstaller, and the finish page
# starts the program; over the running program the
# installer asks, in the same language, to close it. The uninstaller speaks the language that the
# installer stored, whatever the desktop's.
#
#   tests/win/installer-texts-test.sh INSTALLER.EXE WINDOW_TEXTS.EXE
set -euo pipefail
installer=$1 texts=$2 language=${3:-cs} out=${4:-}

fail() { echo "installer-texts-test ($language): $*" >&2; exit 1; }
. "$(dirname "$0")/../windows.sh"
. "$(dirname "$0")/uninstall-entry.sh"

# What each language calls its windows and the buttons that move on.
case $language in
  cs) setup="Instalace programu Dromíček" uninstall="Odinstalace programu Dromíček"
    install_button="&Instalovat" finish_button="&Dokončit" uninstall_button="&Odinstalovat"
    close_button="&Zavřít" code=1029 ;;
  en) setup="Dromíček Setup" uninstall="Dromíček Uninstall"
    install_button="&Install" finish_button="&Finish" uninstall_button="&Uninstall"
    close_button="&Close" code=1033 ;;
esac
folder="$WINEPREFIX/drive_c/Program Files/Dromíček"
key="$entries_key\\Dromicek"
work=$(mktemp -d)
program=
trap '[ -n "$program" ] && kill "$program" 2>/dev/null; rm -rf "$work"' EXIT

read_windows() { wine "$texts" "$@" 2>/dev/null | tr -d '\r'; }
# Waits up to 10 seconds for a window whose title begins with $1 to show an enabled control
# "$2", and appends all that its windows show to the record under the heading $3. A read that
# failed is not a page without the control: it is read again, and named if it was the last.
read_page() {
  local now status
  for _ in $(seq 50); do
    status=0
    now=$(read_windows "$1") || status=$?
    if printf '%s\n' "$now" | grep -qxF "$(printf 'Button\t%s' "$2")"; then
      { echo "== $3"; printf '%s\n' "$now"; } >>"$work/texts"
      printf '%s\n' "$now" | grep '^window' | cut -f2- | while read -r title; do
        [[ $title == "$1"* ]] || fail "the $3 window is titled '$title', not '$1'"
      done
      return 0
    fi
    sleep 0.2
  done
  printf '%s\n' "$now" >&2
  [ "$status" = 0 ] || fail "the $3 page could not be read: window_texts ended with status $status"
  fail "the $3 page showed no $2"
}
# The id of the visible X window titled $1, with the trailing space of a page's title.
page_id() { find_window "$1 " || find_window "$1"; }

# Installing, to the finish page, which starts the program.
wine "$installer" >/dev/null 2>&1 &
read_page "$setup" "$install_button" "folder page"
xdotool windowactivate --sync "$(page_id "$setup")" key Return
read_page "$setup" "$finish_button" "finish page"
xdotool windowactivate --sync "$(page_id "$setup")" key Return
main=$(find_window "Dromíček") || fail "the finish page did not start the program"
read_entries
stored=$(entry 'Installer Language')
[ "$stored" = "$code" ] || fail "the installer stored the language '$stored', not $code that it spoke"

# Over the running program: the box that asks to close it.
wine "$installer" >/dev/null 2>&1 &
read_page "$setup" "$install_button" "folder page, the program running"
page=$(page_id "$setup")
xdotool windowactivate --sync "$page" key Return
box=$(find_box "$setup" "$page") || true
[ -n "$box" ] || fail "the installer did not ask to close the running program"
{ echo "== box"; read_windows "$setup" | sed -n '/^window.*[^ ]$/,$p'; } >>"$work/texts"
xdotool windowactivate --sync "$box" key Escape
wait_gone "$box" || fail "the box stayed"
xdotool windowactivate --sync "$page" key Escape
wait_gone "$page" || fail "the stopped installer stayed"
xdotool windowactivate --sync "$main" key alt+F4
wait_gone "$main" || fail "the program did not end"

# Uninstalling.
wine "$folder/uninstall.exe" >/dev/null 2>&1
read_page "$uninstall" "$uninstall_button" "confirmation page"
xdotool windowactivate --sync "$(page_id "$uninstall")" key Return
read_page "$uninstall" "$close_button" "last page"
xdotool windowactivate --sync "$(page_id "$uninstall")" key Return
for _ in $(seq 50); do [ -e "$folder" ] || break; sleep 0.2; done
[ ! -e "$folder" ] || fail "the uninstaller left its folder"

if [ "$language" = en ]; then
  cp "$work/texts" "$out"
  exit 0
fi

# The uninstaller speaks the language stored by the installer, not the desktop's.
wine "$installer" /S >/dev/null 2>&1 || fail "the silent install exited with status $?"
wine reg add "$key" /v "Installer Language" /t REG_SZ /d 1033 /f >"$work/reg.log" 2>&1 \
  || fail "the language could not be stored: $(cat "$work/reg.log")"
wine "$folder/uninstall.exe" >/dev/null 2>&1
page=$(find_window "Dromíček Uninstall ") || fail "the uninstaller did not speak the stored English"
xdotool windowactivate --sync "$page" key Escape
wait_gone "$page" || fail "the uninstaller stayed"

# The same walk on an English desktop.
LOCALE=en_US "$(dirname "$0")/wine-prefix.sh" "$0" "$installer" "$texts" en "$work/en" \
  || fail "the English walk failed"

# The words of a record, each once: letters only, without the program's own name and the
# folder's path, which read the same in both languages.
words() {
  sed 's/^[^\t]*\t//; s/&//g' "$1" | grep -v '^== ' | grep -oE '[[:alpha:]]{2,}' \
    | grep -vxE 'Dromíček|Program|Files|KB|MB|GB|to' | sort -u
}
words "$work/texts" >"$work/cs.words"
words "$work/en" >"$work/en.words"
[ -s "$work/cs.words" ] && [ -s "$work/en.words" ] || fail "a walk read no words"
shared=$(comm -12 "$work/cs.words" "$work/en.words" | tr '\n' ' ')
[ -z "$shared" ] || fail "the Czech and the English screens share the words: $shared"
echo "installer-texts-test: $(wc -l <"$work/cs.words") Czech and $(wc -l <"$work/en.words") English words, none shared"
