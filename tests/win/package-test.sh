#!/usr/bin/env bash
# Checks the portable zip as a Windows user opens it: the read-me and the licence have Windows
# line ends, the Czech read-me says all that the English one does, the program's version
# resource describes it in Czech, and its icon has each size Windows asks for, the largest one
# PNG-compressed. Runs Wine in the session's prefix (tests/win/wine-prefix.sh).
#
#   tests/win/package-test.sh PACKAGE.zip ICON.ico FILE_FACTS.EXE
set -euo pipefail
zip=$1 icon=$2 facts=$3

fail() { echo "package-test: $*" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
unzip -q "$zip" -d "$root"
folder=$root/Dromicek

for text in README.txt LICENSE.txt; do
  [ -s "$folder/$text" ] || fail "the zip has no $text"
  # Every line, the last one included, ends in CR LF.
  ! grep -qv $'\r$' "$folder/$text" || fail "$text has lines that do not end in CR LF"
  [ "$(tail -c 2 "$folder/$text" | od -An -c | tr -d ' ')" = '\r\n' ] \
    || fail "$text does not end with a line end"
done

# The two halves of the read-me have as many paragraphs and as many list items each.
shape() {  # paragraphs and items of the part of README.txt from the line $1 to the line $2
  tr -d '\r' <"$folder/README.txt" | awk -v from="$1" -v to="$2" '
    $0 == from { inside = 1; next } to != "" && $0 == to { inside = 0 }
    inside && /^-+$/ { next }
    inside && /^- / { items++ }
    inside && NF && !in_paragraph { paragraphs++ } { in_paragraph = inside && NF }
    END { print paragraphs + 0, items + 0 }'
}
czech=$(shape "Česky" "English")
english=$(shape "English" "")
[ "$czech" = "$english" ] \
  || fail "the Czech read-me has $czech paragraphs and items, the English one $english"
tr -d '\r' <"$folder/README.txt" | sed -n '/^Česky$/,/^English$/p' | grep -q "Wine" \
  || fail "the Czech read-me does not say how to report a problem"

facts() { wine "$facts" "$@" 2>&1 | tr -d '\r'; }
description=$(facts version "$(winepath -w "$folder/dromicek.exe")" FileDescription)
[ "$description" = "Dromíček: prohlížeč terénních map" ] \
  || fail "the program's FileDescription is '$description'"

images=$(facts icon "$(winepath -w "$icon")" | tr '\n' ' ')
expected="16x16 bmp 32 20x20 bmp 32 24x24 bmp 32 32x32 bmp 32 40x40 bmp 32 48x48 bmp 32 64x64 bmp 32 256x256 png 32 "
[ "$images" = "$expected" ] || fail "the icon's images are: $images"
echo "package-test: passed"
