#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks that every file is there, and validates the
# desktop entry, the metainfo and the manual pages.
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
    "$share/icons/hicolor/scalable/apps/cz.dromicek.Dromicek.svg" \
    "$share/doc/dromicek/copyright" "$share/doc/dromicek/changelog.gz"; do
  [ -f "$file" ] || { echo "install: $file is missing" >&2; exit 1; }
done
# The manual pages, in English and Czech, render with no complaint from groff.
for page in "$share/man/man1/dromicek.1.gz" "$share/man/cs/man1/dromicek.1.gz"; do
  [ -f "$page" ] || { echo "install: $page is missing" >&2; exit 1; }
  warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "install: $page: $warnings" >&2; exit 1; }
done
diff -r "$(dirname "$0")/../examples" "$share/doc/dromicek/examples" \
  || { echo "install: the examples are not installed as they are" >&2; exit 1; }
desktop-file-validate "$share/applications/cz.dromicek.Dromicek.desktop"
"$(dirname "$0")/appstream-check.sh" validate "$share/metainfo/cz.dromicek.Dromicek.metainfo.xml"
echo "install: passed"
