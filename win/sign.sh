#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode, with the PEM certificate and key that
# DROMICEK_SIGN_CERT and DROMICEK_SIGN_KEY name, dated at TIME (the build's, so that one key
# signs one commit to the same bytes). The key is read where it lies and named only by its path.
# A file that could not be signed is removed, so that no unsigned program passes for a signed one
# and the next build makes it again.
#
#   win/sign.sh FILE TIME
set -euo pipefail
file=$1 time=$2
signed=$file.signing
trap 'rm -f "$signed"' EXIT
for variable in DROMICEK_SIGN_CERT DROMICEK_SIGN_KEY; do
  if [ ! -r "${!variable:-}" ]; then
    echo "sign: $variable names no file that can be read: '${!variable:-}'" >&2
    rm -f "$file"
    exit 1
  fi
done
if ! osslsigncode sign -certs "$DROMICEK_SIGN_CERT" -key "$DROMICEK_SIGN_KEY" -h sha256 \
    -n "Dromíček" -time "$time" -in "$file" -out "$signed"; then
  echo "sign: $file could not be signed" >&2
  rm -f "$file"
  exit 1
fi
mv "$signed" "$file"
