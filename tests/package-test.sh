#!/usr/bin/env bash
# Checks that the packaged program is built hardened, as Debian's build flags make it: a
# position-independent executable, with the stack protector and the checked copies of
# _FORTIFY_SOURCE, and with its relocations read-only once they are bound, all at start.
# Validates the package's AppStream metadata as lintian does, but naming each finding. Installs
# the Debian package with apt into a fresh root of the Debian release it was built on, made with
# debootstrap, or onto this machine where that cannot be done; starts the installed program
# under Xvfb, finds its window, ends it with "Konec", and uninstalls the package again.
#
#   tests/package-test.sh PACKAGE.deb
set -euo pipefail
deb=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)

# Each dependency is named once, and what the program works without is only recommended.
names() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | sed '/^$/d'; }
twice=$(names Depends | sort | uniq -d)
[ -z "$twice" ] || { echo "package: Depends names $twice twice" >&2; exit 1; }
names Depends | grep -qx qt6-translations-l10n \
  && { echo "package: Qt's translations are a hard dependency" >&2; exit 1; }
names Recommends | grep -qx qt6-translations-l10n \
  || { echo "package: Qt's translations are not recommended" >&2; exit 1; }

unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
# Each of the five must be found. Control-flow protection is not among Debian 12's flags, and
# Debian's C library start files bear no mark of it, so no program linked here shows it. Branch
# protection, which Debian 13's hardening-check asks for too, is AArch64's alone.
skip=(--nocfprotection)
[[ $(hardening-check --help 2>&1 || true) == *--nobranchprotection* ]] && skip+=(--nobranchprotection)
hardening-check "${skip[@]}" "$unpacked/usr/bin/dromicek" \
  || { rm -rf "$unpacked"; echo "package: /usr/bin/dromicek is not built hardened" >&2; exit 1; }
# lintian's override of its AppStream tag hides which finding it was; here each one counts.
"$here/appstream-check.sh" validate-tree "$unpacked" \
  || { rm -rf "$unpacked"; echo "package: the AppStream metadata does not validate" >&2; exit 1; }
rm -rf "$unpacked"

# Runs inside the root (or here): install, start, end, uninstall.
prove='set -euo pipefail
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "$1" xvfb xdotool >/dev/null
  "$2" none "$3" /usr/bin/dromicek
  apt-get remove -y -qq dromicek >/dev/null
  [ ! -e /usr/bin/dromicek ] || { echo "package: /usr/bin/dromicek is still there" >&2; exit 1; }
  echo "package: installed, started, ended and removed"'

if [ "$(id -u)" != 0 ] || ! command -v debootstrap >/dev/null; then
  echo "package: no debootstrap as root here; installing onto this machine" >&2
  sudo bash -c "$prove" bash "$deb" "$here/x-session.sh" "$here/smoke.sh"
  exit
fi

# The package depends on the versions of Qt and the C++ library that it was built with: the
# release of this machine.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:?/etc/os-release names no release}")
cache=${DROMICEK_ROOT_CACHE:-/var/tmp/dromicek-$release}
if [ ! -f "$cache/.complete" ]; then
  mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  [ -n "$mirror" ] || mirror=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list)
  rm -rf "$cache"
  mkdir -p "$cache"
  echo "package: making a fresh Debian $release root in $cache (once)" >&2
  debootstrap --variant=minbase "$release" "$cache/root" "$mirror" >"$cache/debootstrap.log" 2>&1
  touch "$cache/.complete"
fi

work=$(mktemp -d /var/tmp/dromicek-package.XXXXXX)
cleanup() {
  for mount in dev/pts dev sys proc; do umount -l "$work/root/$mount" 2>/dev/null || true; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
cp -a "$cache/root" "$work/root"
cp /etc/resolv.conf "$work/root/etc/resolv.conf"
mount -t proc proc "$work/root/proc"
mount --rbind /sys "$work/root/sys"
mount --rbind /dev "$work/root/dev"
cp "$deb" "$work/root/tmp/dromicek.deb"
cp "$here/x-session.sh" "$here/smoke.sh" "$here/windows.sh" "$work/root/tmp/"
chroot "$work/root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  bash -c "$prove" bash /tmp/dromicek.deb /tmp/x-session.sh /tmp/smoke.sh
