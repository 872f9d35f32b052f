# Reading Windows' "Apps & features" entries in the session's Wine prefix, for the installer
# tests that source it (after defining fail). Its files lie in the session's temporary folder,
# which goes with the prefix.
#   . tests/win/uninstall-entry.sh

entries_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entries=
entries_file=$(mktemp)

# Reads the "Apps & features" entries into $entries. The key that holds them is in every prefix,
# so a failed export is a read that failed, not an entry that is missing: Wine's reg now and then
# fails to start on a busy machine, and is asked again; a read that keeps failing fails the test.
# The key is exported as UTF-16, which keeps the entries' Czech letters.
read_entries() {
  local try
  for try in 1 2 3 4 5; do
    if wine reg export "$entries_key" "$(winepath -w "$entries_file.reg")" /y \
      >"$entries_file.out" 2>&1; then
      entries=$(iconv -f UTF-16LE -t UTF-8 "$entries_file.reg" | tr -d '\r')
      grep -qixF "[HKEY_LOCAL_MACHINE\\${entries_key#HKLM\\}]" <<<"$entries" && return 0
    fi
    echo "$(basename "$0" .sh): reading the registry failed, try $try:" \
      "$(head -c 300 "$entries_file.out")" >&2
  done
  fail "the registry could not be read"
}
has_entry() {  # true when the entries read last have Dromíček's
  grep -qixF "[HKEY_LOCAL_MACHINE\\${entries_key#HKLM\\}\\Dromicek]" <<<"$entries"
}
# Prints the value $1 of Dromíček's entry as read last, or nothing where the entry lacks it:
# strings without their quotes, numbers as dword:HEX.
entry() {
  awk -v value="\"$1\"=" '
    /^\[/ {inside = tolower($0) ~ /\\uninstall\\dromicek\]$/; next}
    inside && index($0, value) == 1 {
      v = substr($0, length(value) + 1); gsub(/^"|"$/, "", v); print v
    }
  ' <<<"$entries"
}
