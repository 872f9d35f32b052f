#!/usr/bin/env bash
# Builds and runs Dromíček, installing the Debian packages it needs when any are missing.
#
#   ./build.sh run      build and start the program
#   ./build.sh test     build and run the whole test suite
#   ./build.sh bench    build and run the benchmarks
#   ./build.sh package  build the Debian package dromicek_VERSION_ARCH.deb in build-package/
#   ./build.sh package-test   build it, install it into a fresh Debian root and start it there
#   ./build.sh sanitize build with ASan, LSan and UBSan and run the whole test suite
#   ./build.sh fuzz [SECONDS]   run each fuzz target for SECONDS (default 60)
#   ./build.sh screenshot [OUTPUT.png]   make the README's screenshot (docs/screenshot.png) again
#   ./build.sh windows  cross-compile dromicek.exe and pack its zip and installer in build-windows/
#   ./build.sh windows-test   build them and run the Windows tests under Wine
#   ./build.sh reproducible   build the package and the Windows artefacts twice and compare them
#
# Each step prints one line; the package tools' and the build's own output is in build.log in
# the build folder. DROMICEK_WERROR=ON treats compiler warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"

# What it takes to build and run the program, and all that `run` installs.
packages=(
  g++ cmake make                      # the compiler and the build
  qt6-base-dev libgl-dev libxcb1-dev  # Qt 6 Widgets, and X for the window manager hints
  libfontconfig-dev                   # reading the font configuration early
  fonts-liberation fonts-dejavu-core  # faces that stand in for "MS Sans Serif"
  qt6-wayland                         # the windows where there is no X server
  qt6-translations-l10n               # Qt's own dialogs in the desktop's language
)

# Only the tests need these.
test_packages=(
  libgtest-dev                        # unit tests
  xvfb xdotool x11-utils              # the X server of the window tests, its clicks and xprop
  openbox xfwm4 dbus-daemon           # real window managers; xfwm4 reaches its settings by D-Bus
  weston xwayland                     # a Wayland session with an X server beside it
  desktop-file-utils appstream man-db # validating the desktop entry, the metainfo, the manual
)
# KWin, Plasma's window manager, with its usual frame, and IceWM, with its taskbar.
test_packages+=(kwin-x11 kwin-style-breeze icewm)
# Google Benchmark, and a screen to start the program on.
bench_packages=(libbenchmark-dev xvfb)
# The Noto fonts of a desktop with thousands of faces, as plasma-desktop brings them. The
# start-up benchmark and the font tests unpack them into build-noto/ and read them through a
# font configuration of their own: installed, they would change the faces of all else here.
noto_packages=(
  fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-noto-mono
  fonts-noto-cjk fonts-noto-cjk-extra fonts-noto-color-emoji
)
# libFuzzer and clang's sanitizer runtimes, for the release's own clang
fuzz_packages=(clang libclang-rt-dev)
# An X session under openbox, its clicks and window details, import, and xsetroot for the desktop
screenshot_packages=(xvfb xdotool x11-utils openbox imagemagick x11-xserver-utils)
# dpkg-shlibdeps and the hardening flags, Debian's package checker and the AppStream validator it
# calls, a fresh root to install into, and hardening-check, which reads the flags' marks in the
# packaged program
package_packages=(dpkg-dev file lintian appstream debootstrap devscripts)
# The Windows program needs none of the Linux program's packages.
windows_packages=(
  cmake make g++-mingw-w64-x86-64-posix  # the cross compiler, with the posix thread model
  nsis zip                               # the installer and the portable zip
)
# The check clones the commit twice; where two builds differ, diffoscope shows the member and
# the bytes.
reproducible_packages=(git diffoscope)
windows_test_packages=(
  googletest                             # GoogleTest's sources, built for Windows
  wine wine64 fonts-wine                 # Wine, with its own "MS Sans Serif"
  fonts-liberation                       # the legend's face, which Windows has as Arial
  locales                                # the sources of the Czech locale that Wine speaks
  xvfb xdotool x11-utils openbox         # a screen, its clicks and a window manager
  imagemagick                            # the screenshots that pictures are compared from
  unzip                                  # opening the portable zip as its user does
  g++ libxcb1-dev                        # the X file manager's drag source, built for this machine
)
# Authenticode signing, only when a certificate is given; its test makes one of its own.
signing_packages=(osslsigncode)
signing_test_packages=(osslsigncode openssl)

# Each step prints one line: what it does, and how long it took. The tools' own output goes to
# the log in the step's build folder, and its end is printed when a step fails.
build_log=/dev/null
use_log() {
  mkdir -p "$1"
  build_log=$1/build.log
  : >"$build_log"
}
step_begin() {
  step_start=$EPOCHREALTIME
  printf 'build.sh: %s ... ' "$1" >&2
}
step_end() {  # step_end [WHAT]: WHAT is said before the time
  local micros=$((${EPOCHREALTIME//[.,]/} - ${step_start//[.,]/}))
  printf '%s%d.%d s\n' "${1:+$1 in }" $((micros / 1000000)) $((micros / 100000 % 10)) >&2
}
# Runs a command of a step, its output into the log; a failure ends the build with its status.
quietly() {
  local status=0
  "$@" >>"$build_log" 2>&1 </dev/null || status=$?
  [ $status -eq 0 ] && return 0
  echo "failed, status $status; the end of $build_log:" >&2
  tail -n 40 "$build_log" >&2
  exit $status
}

install_missing() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' \
      || missing+=("$package")
  done
  # A checkout dates its build by its commit, which git reads; a copied tree or a tarball has none.
  [ -e .git ] && ! command -v git >/dev/null && missing+=(git)
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  # A dpkg lock that another apt holds is waited for rather than failed on.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
  local before
  before=$(installed_count)
  step_begin "installing ${missing[*]}"
  quietly "${apt[@]}" update
  quietly "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
  step_end "$(($(installed_count) - before)) packages"
}
installed_count() { dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }

# The build's time is the commit's, so that whoever builds a commit gets the same bytes. With no
# commit it is now; `kept` says that this build's bytes are kept, so that it then says so.
date_build() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || true)
    if [ -z "$SOURCE_DATE_EPOCH" ]; then
      SOURCE_DATE_EPOCH=$(date +%s)
      [ "${1:-}" = kept ] && echo "build.sh: there is no git commit to date this build by," \
        "so it is dated now, and a build of the same files later will not be byte for byte" \
        "the same" >&2
    fi
  fi
  export SOURCE_DATE_EPOCH
}

# configure_and_build DIR [CMAKE_ARGUMENTS...]: everything, in DIR.
configure_and_build() {
  local dir=$1; shift
  date_build
  step_begin "building in $dir/"
  quietly cmake -S . -B "$dir" -DDROMICEK_WERROR="${DROMICEK_WERROR:-OFF}" "$@"
  quietly cmake --build "$dir" -j "$(nproc)"
  step_end
  show_warnings
}
# The compiler's warnings stay in sight, though the rest of the build's output is in the log.
show_warnings() {
  awk '/^CMake (Deprecation )?Warning/ { cmake = 1; print; next }
       cmake && (/^ / || /^$/) { if ($0 != "") print; next }
       { cmake = 0 }
       /^[^ ]+:[0-9]+:([0-9]+:)? warning: / && !seen[$0]++' "$build_log" >&2
}

# Unpacks the Noto fonts' packages into $1, once; their fonts are then in $1/usr/share/fonts.
unpack_noto() {
  local dir=$1
  [ -f "$dir/.complete" ] && return 0
  step_begin "unpacking the Noto fonts into $dir/"
  rm -rf "$dir"
  mkdir -p "$dir/debs"
  chmod 777 "$dir/debs"  # apt downloads as its own user where it can
  if ! env -C "$dir/debs" apt-get download "${noto_packages[@]}" >>"$build_log" 2>&1; then
    local sudo=()
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    quietly "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update
    quietly env -C "$dir/debs" apt-get download "${noto_packages[@]}"
  fi
  for deb in "$dir"/debs/*.deb; do quietly dpkg-deb -x "$deb" "$dir"; done
  rm -rf "$dir/debs"
  touch "$dir/.complete"
  step_end
}

# The program alone, in build/, which `test` later configures with its tests again.
build_program() {
  date_build
  step_begin "building the program in build/"
  quietly cmake -S . -B build -DDROMICEK_WERROR="${DROMICEK_WERROR:-OFF}" -DDROMICEK_TESTS=OFF
  quietly cmake --build build -j "$(nproc)" --target dromicek
  step_end
  show_warnings
}

case "${1:-}" in
  run)
    use_log build
    install_missing
    build_program
    # From the example maps' folder, which the first open-file dialog then lists.
    cd examples
    echo "build.sh: starting build/app/dromicek in examples/" >&2
    exec ../build/app/dromicek
    ;;
  test)
    use_log build
    packages+=("${test_packages[@]}")
    install_missing
    unpack_noto build-noto
    configure_and_build build -DDROMICEK_TESTS=ON
    echo "build.sh: testing in build/" >&2
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  sanitize)
    use_log build-asan
    packages+=("${test_packages[@]}")
    install_missing
    unpack_noto build-noto
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DDROMICEK_SANITIZE=ON
    echo "build.sh: testing in build-asan/" >&2
    ASAN_OPTIONS=detect_leaks=1 \
      LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
    ;;
  fuzz)
    seconds=${2:-60}
    use_log build-fuzz
    packages+=("${fuzz_packages[@]}")
    install_missing
    configure_and_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DDROMICEK_FUZZ=ON
    for target in load draw; do
      mkdir -p "build-fuzz/corpus/$target"
      echo "build.sh: fuzzing $target for $seconds s" >&2
      log="build-fuzz/$target.log"
      # A map input grows from the small seeds up to the largest map, two bytes and 256 x 256.
      limit=()
      [ "$target" = draw ] && limit=(-max_len=65538)
      if ! "build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 "${limit[@]}" \
          -artifact_prefix="build-fuzz/$target-" "build-fuzz/corpus/$target" \
          "fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "build.sh: fuzzing $target found a fault; the input is in build-fuzz/" >&2
        exit 1
      fi
      grep -E '^(Done|stat::number_of_executed_units)' "$log"
    done
    ;;
  package | package-test)
    use_log build-package
    packages+=("${package_packages[@]}")
    install_missing
    date_build kept
    # Debian's hardening flags, as dpkg-buildflags gives them to a package that asks for all of
    # them: by default it leaves out immediate binding, without which the relocations that are
    # bound late stay writable.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    configure_and_build build-package -DCMAKE_BUILD_TYPE=Release -DDROMICEK_TESTS=OFF \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    step_begin "packing the Debian package in build-package/"
    quietly env -C build-package cpack -G DEB
    deb=$(ls build-package/dromicek_*.deb)
    quietly desktop/repack-deb.sh "$deb"
    step_end
    echo "build.sh: built $deb" >&2
    [ "$1" = package ] && exit 0
    # Debian's checks, with its default settings: any error or warning fails.
    lintian --fail-on error,warning "$deb"
    tests/package-test.sh "$deb"
    ;;
  screenshot)
    use_log build
    packages+=("${screenshot_packages[@]}")
    install_missing
    build_program
    docs/make-screenshot.sh build/app/dromicek "${2:-docs/screenshot.png}"
    ;;
  windows | windows-test)
    use_log build-windows
    packages=("${windows_packages[@]}")
    [ "$1" = windows-test ] && packages+=("${windows_test_packages[@]}" "${signing_test_packages[@]}")
    # Signed with the publisher's certificate and key, named by their paths; the key is read
    # only where it lies, by osslsigncode.
    sign=OFF
    if [ -n "${DROMICEK_SIGN_CERT:-}${DROMICEK_SIGN_KEY:-}" ]; then
      for variable in DROMICEK_SIGN_CERT DROMICEK_SIGN_KEY; do
        # A relative path is the caller's, from the folder that build.sh was started in.
        case ${!variable:-} in
          /* | '') ;;
          *) printf -v "$variable" '%s/%s' "$OLDPWD" "${!variable}" ;;
        esac
        [ -f "${!variable:-}" ] && [ -r "${!variable}" ] && continue
        echo "build.sh: to sign, DROMICEK_SIGN_CERT and DROMICEK_SIGN_KEY name a PEM" \
          "certificate and its key; $variable names no file that can be read: '${!variable:-}'" >&2
        exit 2
      done
      export DROMICEK_SIGN_CERT DROMICEK_SIGN_KEY
      packages+=("${signing_packages[@]}")
      sign=ON
    fi
    install_missing
    date_build kept
    tests=OFF
    [ "$1" = windows-test ] && tests=ON
    configure_and_build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DDROMICEK_TESTS=$tests -DDROMICEK_SIGN=$sign
    step_begin "packing the zip and the installer in build-windows/"
    quietly cmake --build build-windows --target windows-packages
    step_end
    ls build-windows/dromicek-*-windows-x64* >&2
    [ $sign = ON ] && echo "build.sh: the program, the uninstaller and the installer are signed" \
      "with $DROMICEK_SIGN_CERT" >&2
    [ "$1" = windows ] && exit 0
    echo "build.sh: testing in build-windows/, under Wine" >&2
    # A screen as large as those that run at 192 dpi, so that every window fits at its place.
    SCREEN=3840x2160x24 tests/x-session.sh openbox tests/win/wine-prefix.sh \
      ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
    # Start-up against a minimal Win32 window, at 96 and at 192 dpi, and drawing, on a screen
    # with no window manager, as large as those that run at 192 dpi.
    for dpi in 96 192; do
      SCREEN=3840x2160x24 DPI=$dpi tests/x-session.sh none tests/win/wine-prefix.sh \
        wine build-windows/bench/win/start_bench.exe \
        build-windows/win/dromicek.exe build-windows/bench/win/start_anchor.exe 61 \
        || { echo "build.sh: the start-up benchmark at $dpi dpi ended with status $?" >&2; exit 1; }
    done
    tests/x-session.sh none tests/win/wine-prefix.sh wine build-windows/bench/win/draw_time.exe \
      || { echo "build.sh: the drawing benchmark ended with status $?" >&2; exit 1; }
    ;;
  reproducible)
    use_log build-reproducible
    packages+=("${package_packages[@]}" "${windows_packages[@]}" "${reproducible_packages[@]}")
    install_missing
    tests/reproducible.sh "${@:2}"
    ;;
  bench)
    use_log build-bench
    packages+=("${bench_packages[@]}")
    install_missing
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DDROMICEK_BENCH=ON -DDROMICEK_TESTS=OFF
    unpack_noto build-noto
    for benchmark in build-bench/bench/*_bench; do
      [ "$benchmark" = build-bench/bench/start_bench ] || "$benchmark"
    done
    # Start-up with the base faces alone, and on a desktop with the Noto fonts too.
    for fonts in base noto; do
      build-bench/bench/start_bench --fonts="build-bench/bench/fonts-$fonts.conf"
    done
    ;;
  *)
    echo "usage: ./build.sh run|test|sanitize|fuzz [SECONDS]|bench|package|package-test|screenshot [OUTPUT.png]|windows|windows-test|reproducible [WORK_DIR]" >&2
    exit 2
    ;;
esac
