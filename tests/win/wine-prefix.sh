#!/usr/bin/env bash
# Runs COMMAND with a fresh Wine prefix of its own, on the X display in DISPLAY (tests/x-session.sh
# makes one). The prefix is 64-bit only, asks for no Mono or Gecko, shows no crash dialog, so
# that a crash ends the program instead of waiting in Wine's debugger, and has Wine's own fonts,
# "MS Sans Serif" among them. It is a Czech desktop, as the program's users have: Wine's dialogs
# speak Czech, and its "MS Sans Serif" has the Czech letters only there. Wine takes the language
# from LANG where the C library has that locale, so the session compiles one of its own. All is
# removed, and the Wine server ended, with the command. DPI, when set, is the screen's dots per
# inch in the prefix; LOCALE, when set, is the desktop's language in place of cs_CZ, such as
# en_US for an English Windows.
#
#   tests/x-session.sh openbox tests/win/wine-prefix.sh COMMAND [ARGUMENT...]
#   DPI=144 tests/win/wine-prefix.sh COMMAND [ARGUMENT...]   (inside a session)
#   LOCALE=en_US tests/win/wine-prefix.sh COMMAND [ARGUMENT...]   (inside a session)
set -euo pipefail

fail() { echo "wine-prefix: $*" >&2; exit 1; }
[ -f /usr/share/wine/fonts/sserife.fon ] || fail "Wine's fonts are missing: install fonts-wine"
[ -d /usr/share/i18n/locales ] || fail "the locale sources are missing: install locales"

root=$(mktemp -d)
export WINEPREFIX=$root/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
locale=${LOCALE:-cs_CZ}
# What the command makes with mktemp lies in the session's folder and goes with it.
export TMPDIR=$root LOCPATH=$root/locale LANG=$locale.UTF-8

# Wine itself runs without TMPDIR. Where /run/user has no folder for the user, Debian's Wine
# puts the Wine server's folder in a new TMPDIR/wine-XXXXXX (/tmp's without TMPDIR) and names it
# in the prefix's file "wineserver"; Debian 13's Wine 10 then frees the string that getenv
# returned and aborts with "free(): invalid pointer" at every start while TMPDIR is set, to
# anything. Every Wine command found in PATH is run through a stand-in that leaves TMPDIR out,
# for Wine 8 as for Wine 10, so that all of a prefix's processes find its server in the same
# folder; that folder, in /tmp, is removed with the prefix.
mkdir "$root/bin"
for command in wine wine64 wineboot wineserver winepath winecfg wineconsole msiexec regedit; do
  real=$(type -P "$command") || continue
  printf '#!/bin/sh\nexec env -u TMPDIR %q "$@"\n' "$real" >"$root/bin/$command"
  chmod +x "$root/bin/$command"
done
export PATH=$root/bin:$PATH
# Removes the Wine server folder that the prefix file $1 names.
remove_server_folder() {
  local server
  server=$(cat "$1" 2>/dev/null) || return 0
  if [[ $server =~ ^wine-[A-Za-z0-9]{6}$ ]] && [ -O "/tmp/$server" ]; then rm -rf "/tmp/$server"; fi
}
# Ends the prefix's Wine server and removes its folder.
end_server() {
  wineserver -k 2>/dev/null || true
  remove_server_folder "$WINEPREFIX/wineserver"
}
# With the session's own, the folders of the prefixes made inside it whose sessions were ended
# before they could remove theirs, as a test that runs out of time is.
end_session() {
  end_server
  local file
  while IFS= read -r -d '' file; do remove_server_folder "$file"; done \
    < <(find "$root" -mindepth 3 -path '*/prefix/wineserver' -print0 2>/dev/null)
  rm -rf "$root"
}
trap end_session EXIT

mkdir "$LOCPATH"
localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" || fail "cannot compile the locale $locale"

# Each step tells the log what failed; the caller decides what follows.
make_prefix() {
  wineboot --init >"$root/wineboot.log" 2>&1 || {
    echo "wineboot failed" >>"$root/wineboot.log"
    return 1
  }
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >>"$root/wineboot.log" 2>&1 || return 1
  # A crash must end the program at once with the exception's code as its status. Wine's own
  # debugger, started by default, ends it with status 0 or with the code as the race between
  # them falls; a debugger that cannot be started leaves the code every time.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
    /t REG_SZ /d no-debugger.exe /f >>"$root/wineboot.log" 2>&1 || return 1
  # Wine finds its own fonts only in the prefix; without them Liberation Sans stands in for
  # "MS Sans Serif".
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
  if [ -n "${DPI:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$DPI" /f \
      >>"$root/wineboot.log" 2>&1 || return 1
  fi
  wineserver -w
  [ -d "$WINEPREFIX/drive_c/windows" ]
}
# On a machine busy with other work Wine's first start in a new prefix now and then fails, with
# "could not load kernel32.dll" or silently, which leaves the prefix broken: it is made again
# from nothing, once.
if ! make_prefix; then
  echo "wine-prefix: making the prefix failed, making it again:" >&2
  cat "$root/wineboot.log" >&2
  end_server
  rm -rf "$WINEPREFIX"
  make_prefix || { cat "$root/wineboot.log" >&2; fail "the prefix could not be made"; }
fi

"$@"
