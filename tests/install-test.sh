#!/usr/bin/env bash
# Installs the build into a scratch prefix and validates the desktop entry and the metainfo.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
for file in "$prefix/bin/dromicek" \
    "$share/applications/cz.dromicek.Dromicek.desktop" \
    "$share/metainfo/cz.dromicek.Dromicek.metainfo.xml" \
    "$share/icons/hicolor/48x48/apps/cz.dromicek.Dromicek.png" \
    "$share/icons/hicolor/scalable/apps/cz.dromicek.Dromicek.svg"; do
  [ -f "$file" ] || { echo "install: $file is missing" >&2; exit 1; }
done
desktop-file-validate "$share/applications/cz.dromicek.Dromicek.desktop"
appstreamcli validate --no-net "$share/metainfo/cz.dromicek.Dromicek.metainfo.xml"
echo "install: passed"
