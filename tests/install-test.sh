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
diff -r "$(dirname "$0")/../examples" "$share/doc/dromicek/examples" \
  || { echo "install: the examples are not installed as they are" >&2; exit 1; }
desktop-file-validate "$share/applications/cz.dromicek.Dromicek.desktop"
appstreamcli validate --no-net "$share/metainfo/cz.dromicek.Dromicek.metainfo.xml"
echo "install: passed"
