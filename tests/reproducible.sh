#!/usr/bin/env bash
# Builds the committed HEAD twice, in two fresh clones at different paths, one after the other,
# under different time zones, umasks and locales, and checks that the Debian package, the
# Windows program, its zip and its installer come out byte for byte the same. Where one
# differs, diffoscope shows the member and the bytes.
#
#   tests/reproducible.sh [WORK_DIR]    (WORK_DIR is kept; a temporary one is removed on success)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$here" rev-parse HEAD)
[ -z "$(git -C "$here" status --porcelain --untracked-files=no)" ] \
  || echo "reproducible: uncommitted changes are not built; only $commit is" >&2

keep=yes
work=${1:-}
if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/dromicek-reproducible.XXXXXX")
  keep=no
fi
mkdir -p "$work"
work=$(cd "$work" && pwd)

# The artefacts, by name and by their path in a clone.
names=(deb exe zip setup)
artefact() {
  case $1 in
    deb) ls "$2"/build-package/dromicek_*.deb ;;
    exe) echo "$2/build-windows/win/dromicek.exe" ;;
    zip) ls "$2"/build-windows/dromicek-*-windows-x64.zip ;;
    setup) ls "$2"/build-windows/dromicek-*-windows-x64-setup.exe ;;
  esac
}

# build DIR TZ UMASK LOCALE: a clone of the commit in DIR, checked out and built under them.
# SOURCE_DATE_EPOCH is left for build.sh to take from the commit.
build() {
  local dir=$1 zone=$2 mask=$3 locale=$4
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  echo "reproducible: building $commit in $dir" \
    "(TZ=$zone, umask $mask, LC_ALL=$locale, $(date -u +%T))" >&2
  (
    umask "$mask"
    export TZ=$zone LC_ALL=$locale
    unset SOURCE_DATE_EPOCH
    git clone -q --no-checkout --shared \
      "$(git -C "$here" rev-parse --path-format=absolute --git-common-dir)" "$dir"
    git -C "$dir" checkout -q --detach "$commit"
    cd "$dir"
    ./build.sh package >"$dir.log" 2>&1 && ./build.sh windows >>"$dir.log" 2>&1
  ) || { tail -n 40 "$dir.log" >&2; echo "reproducible: the build in $dir failed" >&2; exit 1; }
}

# The second build lies on another file system where one can be written, as /dev/shm mostly
# is: there a folder lists its files in another order.
one=$work/one/dromicek
two=$work/second-build/elsewhere/dromicek-2
other=${DROMICEK_OTHER_FS:-/dev/shm}
if [ -d "$other" ] && [ -w "$other" ] \
    && [ "$(stat -c %d "$other")" != "$(stat -c %d "$work")" ]; then
  two=$(mktemp -d "$other/dromicek-reproducible.XXXXXX")/second-build/elsewhere/dromicek-2
fi
build "$one" UTC 022 C.UTF-8
build "$two" Pacific/Chatham 002 C

status=0
for name in "${names[@]}"; do
  a=$(artefact "$name" "$one")
  b=$(artefact "$name" "$two")
  hash_a=$(sha256sum <"$a" | cut -d' ' -f1)
  hash_b=$(sha256sum <"$b" | cut -d' ' -f1)
  if [ "$hash_a" = "$hash_b" ]; then
    printf '%-5s %s  same  %s\n' "$name" "$hash_a" "$(basename "$a")"
    continue
  fi
  printf '%-5s %s  DIFFERENT  %s\n      %s\n' "$name" "$hash_a" "$(basename "$a")" "$hash_b"
  status=1
  report=$work/diffoscope-$name.txt
  diffoscope --text "$report" --max-text-report-size 200000 "$a" "$b" >/dev/null 2>&1 || true
  head -n 80 "$report" | sed 's/^/      /'
  echo "      (the whole comparison: $report)"
done

# Where the artefacts show a date, it is the commit's.
epoch=$(git -C "$here" log -1 --format=%ct "$commit")
deb=$(artefact deb "$one")
changelog_date=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/dromicek/changelog.gz \
  | gzip -dc | sed -n '0,/^ -- /s/^ -- .*>  //p')
misdated() { echo "reproducible: $*, not by the commit" >&2; status=1; }
[ "$(date -d "$changelog_date" +%s)" = "$epoch" ] || misdated "the changelog says $changelog_date"
dates=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -tv --full-time | awk '{print $4 "T" $5}' \
  | sort -u)
[ "$dates" = "$(TZ=UTC0 date -d "@$epoch" +%FT%T)" ] || misdated "the package's files say $dates"
exe=$(artefact exe "$one")
header=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
pe_time=$(od -An -tu4 -j$((header + 8)) -N4 "$exe" | tr -d ' ')
[ "$pe_time" = "$epoch" ] || misdated "dromicek.exe is dated $pe_time"

if [ $status = 0 ]; then
  echo "reproducible: all four artefacts are the same in both builds" >&2
  [ $keep = yes ] || rm -rf "$work" "${two%/second-build/*}"
else
  echo "reproducible: the check failed; the builds are kept in $one and $two" >&2
fi
exit $status
