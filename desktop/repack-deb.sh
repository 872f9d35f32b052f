#!/usr/bin/env bash
# Packs the Debian package that CPack made again with dpkg-deb, as Debian's own packages are
# built: the files in sorted order, owned by root, dated SOURCE_DATE_EPOCH, with fixed modes and
# with dpkg's count of the installed size. CPack counts each folder's own size on the file
# system it staged the package on, so its Installed-Size differs between, say, ext4 and tmpfs.
#
#   desktop/repack-deb.sh PACKAGE.deb    (SOURCE_DATE_EPOCH set, as ./build.sh sets it)
set -euo pipefail
deb=$(readlink -f "$1")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:?"the build's time, as ./build.sh sets it"}
work=$(mktemp -d "$(dirname "$deb")/repack.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree

dpkg-deb --raw-extract "$deb" "$tree"
# The modes the package gives, whatever the umask of this extraction was.
find "$tree" -type d -exec chmod 0755 {} +
find "$tree" -type f -perm -u+x -exec chmod 0755 {} +
find "$tree" -type f ! -perm -u+x -exec chmod 0644 {} +

# dpkg-gencontrol's count: each regular file and symlink in KiB rounded up, 1 KiB for a folder.
size=$(find "$tree" -mindepth 1 -path "$tree/DEBIAN" -prune -o \( -type f -o -type l \) \
  -printf '%s\n' -o -printf 'folder\n' \
  | awk '$1 == "folder" { kib += 1; next } { kib += int(($1 + 1023) / 1024) } END { print kib }')
sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$tree/DEBIAN/control"

dpkg-deb --root-owner-group -Zxz --build "$tree" "$work/package.deb" >/dev/null
mv "$work/package.deb" "$deb"
