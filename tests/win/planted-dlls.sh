# Planting DLLs in a folder and judging Wine's loader log of what ran from there, for the
# planted-DLL tests:
#   . tests/win/planted-dlls.sh
#
# A run is logged with WINEDEBUG=$planted_debug. For each process whose program lies in a
# planted folder, its log says, for every DLL looked for, where it was searched ("load_dll
# looking for NAME in PATH") and which file was taken ("Loaded FILE"). The judge holds that:
#  - no planted DLL ran: no marker beside one;
#  - once the program runs (after the DLLs of its import table are attached), no search that
#    it or a DLL it called makes includes its folder: Windows and Wine give such a search its
#    path, the default one or the one that SetDefaultDllDirectories restricts;
#  - a file of the folder is taken only by a search with no path: that is Wine's loader binding
#    the imports of its own DLLs, such as the msimg32.dll that its uxtheme delay-loads, which
#    Wine 8 looks up in the program's folder whatever the program said. Wine takes its own
#    copy then, as it prefers its built-in DLLs for those names; Windows binds such imports of
#    its DLLs to known DLLs. These are listed, not failed;
#  - every DLL that the process took from system32 was planted too, so that the list below
#    stays complete as Wine changes.
# What the loader binds before the program runs, its import table and what those DLLs load as
# they start, is listed apart: the program cannot restrict it, and on Windows those are known
# DLLs (kernel32, user32, gdi32, msvcrt) or come by their manifest (comctl32).

planted_debug=+pid,+module,+loaddll

# The DLLs that Wine 8 and Wine 10 load into the program, its installer and its uninstaller, by
# name. Wine 10's ole32 has its compound files in coml2.
planted_names=(
  actxprxy advapi32 apphelp bcrypt clbcatq coml2 combase comctl32 comdlg32 compstui crypt32
  cryptbase dnsapi dwmapi gdi32 imm32 iphlpapi kernel32 kernelbase msimg32 msvcrt netapi32 nsi
  ntmarta ole32 oleacc oleaut32 profapi propsys rpcrt4 rsaenh sechost setupapi shcore shell32
  shfolder shlwapi ucrtbase user32 userenv uxtheme version wevtsvc win32u windowscodecs
  winex11.drv winspool.drv wintrust ws2_32 zlib1
)

# Copies the planted DLL $1 into folder $2 under each name.
plant() {
  local name
  for name in "${planted_names[@]}"; do
    [[ $name == *.* ]] || name=$name.dll
    cp "$1" "$2/$name"
  done
}

# Judges the log $1 of the processes whose programs lie in the Unix folders given after it, or,
# for a folder given with a slash at its end, in any folder inside it (where the uninstaller
# runs its copy); prints what it saw and fails with the reasons.
judge_planted() {
  local log=$1 status=0 folder marker
  shift
  local markers
  for folder in "$@"; do
    if [[ $folder == */ ]]; then markers=("$folder"*/*.loaded); else markers=("$folder"/*.loaded); fi
    for marker in "${markers[@]}"; do
      [ -e "$marker" ] || continue
      echo "planted: the planted $(basename "${marker%.loaded}") ran from $(dirname "$marker")" >&2
      status=1
    done
  done
  local names=" ${planted_names[*]} "
  local windows
  # As Wine's log writes them: each letter beyond ASCII as a backslash and four hex digits.
  # A folder whose Windows path could not be read would watch nothing.
  windows=$(for folder in "$@"; do
    path=$(winepath -w "$folder" 2>/dev/null) && [ -n "$path" ] \
      || { echo "planted: winepath could not read $folder" >&2; exit 1; }
    echo "${path%\\}${folder##*[!/]}"
  done | perl -CS -pe 's/([^\x00-\x7f])/sprintf("\\%04x", ord($1))/ge' | tr '\n' '|') || return 1
  # Through the environment, as awk -v would read the backslashes of the paths as escapes.
  tr -d '\r' <"$log" | PLANTED_FOLDERS=${windows%|} PLANTED_NAMES=$names awk '
    function lower(s) { return tolower(s) }
    function base(path) { sub(/.*\\/, "", path); return lower(path) }
    function dir(path) { sub(/\\[^\\]*$/, "", path); return lower(path) }
    function unquote(s) { gsub(/\\\\/, "\\", s); return s }
    function watched_folder(d,    w) {
      for (w in watched) if (d == w || (w ~ /\/$/ && index(d, substr(w, 1, length(w) - 1) "\\") == 1)) return 1
      return 0
    }
    function report(message) {
      if (!(message in reported)) printf "planted: %s\n", message > "/dev/stderr"
      reported[message] = 1; failed = 1
    }
    BEGIN {
      n = split(lower(ENVIRON["PLANTED_FOLDERS"]), f, "|")
      for (i = 1; i <= n; i++) watched[f[i]] = 1
      names = ENVIRON["PLANTED_NAMES"]
    }
    {
      pid = substr($0, 1, 4); tid = substr($0, 6, 4)
      lines[NR] = $0
    }
    # The program of a process is the first native module it loads.
    /trace:loaddll:build_module Loaded L".*\.exe" at .*: native/ && !(pid in program) {
      match($0, /L"[^"]*"/); file = unquote(substr($0, RSTART + 2, RLENGTH - 3))
      program[pid] = file
    }
    # The DLLs of the import table are attached with a context; those loaded later without.
    /trace:module:process_attach \(L"[^"]*",[0-9A-F]*[1-9A-F][0-9A-F]*\) - END/ { attached[pid] = NR }
    END {
      for (i = 1; i <= NR; i++) {
        line = lines[i]; pid = substr(line, 1, 4); tid = substr(line, 6, 4)
        if (!(pid in program) || !watched_folder(dir(program[pid]))) continue
        folder = dir(program[pid]); running = i > attached[pid]
        if (line ~ /load_dll looking for L"/) {
          match(line, /looking for L"[^"]*"/); name = base(unquote(substr(line, RSTART + 14, RLENGTH - 15)))
          path = line; sub(/.* in /, "", path); path = lower(unquote(path))
          searched[tid, name] = path
          if (running && path != "(null)" && index(path, folder ";") + index(path, folder "\"") > 0) {
            report(base(program[pid]) " searched its folder for " name)
          }
        } else if (line ~ /trace:loaddll:build_module Loaded L"/) {
          match(line, /L"[^"]*"/); file = unquote(substr(line, RSTART + 2, RLENGTH - 3))
          name = base(file)
          if (name ~ /\.exe$/) continue
          if (dir(file) == folder) {
            if (!running) before[name] = 1
            else if (searched[tid, name] == "(null)") wine[name] = 1
            else {
              report(base(program[pid]) " took " name " from its folder")
            }
          } else if (dir(file) ~ /system32$|winsxs/) {
            short = name; sub(/\.dll$/, "", short)
            if (index(names, " " short " ") == 0 && index(names, " " name " ") == 0) {
              report(base(program[pid]) " loads " name ", which is not planted: add it to planted_names")
            }
          }
        }
      }
      for (pid in program) if (watched_folder(dir(program[pid]))) seen = seen " " base(program[pid])
      if (seen == "") { print "planted: no process ran from the planted folders" > "/dev/stderr"; exit 1 }
      list = ""; for (name in before) list = list " " name
      printf "planted:%s: bound before the program ran:%s\n", seen, list
      list = ""; for (name in wine) list = list " " name
      printf "planted:%s: bound by Wine for its own DLLs:%s\n", seen, list
      exit failed
    }' || status=1
  return $status
}
