#!/usr/bin/env bash
# Builds the Windows program, its zip and its installer signed, as `./build.sh windows` does
# when given a certificate, with a certificate authority and a signing certificate made here for
# the test, and checks them as Windows would:
#  - the program, the program in the zip and the installer verify against that authority;
#  - the installer, installed silently, writes an uninstaller that verifies too, and both still
#    run: the installer installs and the uninstaller uninstalls;
#  - one changed byte in any of them fails the verification.
# Runs in a Wine prefix of its own (tests/win/wine-prefix.sh).
#
#   tests/win/sign-test.sh SOURCE_DIR VERSION
set -euo pipefail
source=$1 version=$2

fail() { echo "sign-test: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The authority, and a code-signing certificate that it issues, valid for a day from now.
pki=$work/pki
mkdir "$pki"
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Dromicek test authority" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
  -keyout "$pki/ca.key" -out "$pki/ca.pem" >"$pki/openssl.log" 2>&1 \
  || fail "openssl made no authority: $(cat "$pki/openssl.log")"
openssl req -newkey rsa:2048 -nodes -subj "/CN=Dromicek test signer" \
  -keyout "$pki/signer.key" -out "$pki/signer.csr" >"$pki/openssl.log" 2>&1 \
  || fail "openssl made no key: $(cat "$pki/openssl.log")"
printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
  extendedKeyUsage=codeSigning >"$pki/signer.ext"
openssl x509 -req -days 1 -in "$pki/signer.csr" -CA "$pki/ca.pem" -CAkey "$pki/ca.key" \
  -set_serial 1 -extfile "$pki/signer.ext" -out "$pki/signer.pem" >"$pki/openssl.log" 2>&1 \
  || fail "openssl issued no certificate: $(cat "$pki/openssl.log")"

# The packages, built signed from the same sources in a folder of their own.
build=$work/build
echo "sign-test: building signed in $build" >&2
if ! DROMICEK_SIGN_CERT=$pki/signer.pem DROMICEK_SIGN_KEY=$pki/signer.key sh -c '
    cmake -S "$1" -B "$2" -DCMAKE_TOOLCHAIN_FILE="$1/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DDROMICEK_TESTS=OFF -DDROMICEK_SIGN=ON \
    && cmake --build "$2" -j "$(nproc)" --target windows-packages' sh "$source" "$build" \
    >"$work/build.log" 2>&1; then
  tail -n 30 "$work/build.log" >&2
  fail "the signed build failed"
fi
grep -q 'BEGIN .*PRIVATE KEY' -r "$build" && fail "the build folder holds a private key"

exe=$build/win/dromicek.exe
installer=$build/dromicek-$version-windows-x64-setup.exe
unzip -p "$build/dromicek-$version-windows-x64.zip" Dromicek/dromicek.exe >"$work/zipped.exe" \
  || fail "the zip holds no Dromicek/dromicek.exe"
cmp -s "$exe" "$work/zipped.exe" || fail "the zip's dromicek.exe is not the program built"

verify() { osslsigncode verify -CAfile "$pki/ca.pem" -in "$1" >"$work/verify.log" 2>&1; }
# Each is verified, and fails with one byte changed, in the middle, where its code or its packed
# files lie.
check() {  # check NAME FILE
  verify "$2" || fail "$1 does not verify against the test's authority: $(cat "$work/verify.log")"
  local changed=$work/changed.exe size offset byte
  cp "$2" "$changed"
  size=$(stat -c %s "$changed")
  offset=$((size / 2))
  byte=$(od -An -tu1 -j"$offset" -N1 "$changed" | tr -d ' ')
  printf "\\$(printf '%03o' $(((byte + 1) % 256)))" \
    | dd of="$changed" bs=1 seek="$offset" conv=notrunc status=none
  ! cmp -s "$2" "$changed" || fail "the byte at $offset of $1 was not changed"
  ! verify "$changed" || fail "$1 with the byte at $offset changed still verifies"
  echo "sign-test: $1 verifies, and fails with a byte changed" >&2
}
check dromicek.exe "$exe"
check "the zip's dromicek.exe" "$work/zipped.exe"
check "the installer" "$installer"

# The uninstaller as the installer writes it.
folder="$WINEPREFIX/drive_c/Program Files/Dromíček"
wine "$installer" /S >"$work/wine.log" 2>&1 || fail "the signed installer exited with status $?"
[ -f "$folder/uninstall.exe" ] || fail "the signed installer wrote no uninstall.exe"
cmp -s "$folder/dromicek.exe" "$exe" || fail "the installed program is not the signed one built"
check "the installed uninstall.exe" "$folder/uninstall.exe"
# Run in place, for its exit status.
wine "$folder/uninstall.exe" /S "_?=$(winepath -s 'C:\Program Files\Dromíček')" \
  >"$work/wine.log" 2>&1 || fail "the signed uninstaller exited with status $?"
[ ! -e "$folder/dromicek.exe" ] || fail "the signed uninstaller left dromicek.exe"
echo "sign-test: passed" >&2
