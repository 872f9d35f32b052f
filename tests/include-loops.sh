#!/usr/bin/env bash
# Checks that the program's own includes run one way: a file and its header count as one unit,
# and no unit may reach itself through the units it includes. --dot prints the drawing of the
# includes instead, for Graphviz's dot.
#
#   tests/include-loops.sh [--dot] [SOURCE_DIR]
set -euo pipefail
dot=no
[ "${1:-}" = --dot ] && { dot=yes; shift; }
cd "${1:-$(dirname "$0")/..}"

edges=$(
  for file in map/* draw/* ui/* app/* win/*; do
    case $file in *.h | *.cpp) ;; *) continue ;; esac
    sed -nE 's/^#include "([^"]+)\.(h|cpp)".*/\1/p' "$file" | while read -r included; do
      [ "$included" = "${file%.*}" ] || echo "${file%.*} $included"
    done
  done | sort -u
)
[ -n "$edges" ] || { echo "include-loops: no includes found" >&2; exit 1; }

if [ $dot = yes ]; then
  echo 'digraph includes {'
  echo "$edges" | awk '{ printf "  \"%s\" -> \"%s\";\n", $1, $2 }'
  echo '}'
  exit 0
fi
# tsort fails on a loop, and names the units of each loop it meets.
if ! loops=$(echo "$edges" | tsort 2>&1 >/dev/null); then
  echo "include-loops: these units include each other in a loop:" >&2
  echo "$loops" | grep -v 'input contains a loop' | sed 's/^tsort: /  /' >&2
  exit 1
fi
echo "include-loops: $(echo "$edges" | wc -l) includes between units, none in a loop"
