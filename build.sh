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
#
# DROMICEK_WERROR=ON treats compiler warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake make                      # the compiler and the build
  qt6-base-dev libgl-dev libxcb1-dev  # Qt 6 Widgets, and X for the window manager hints
  libfontconfig-dev                   # reading the font configuration early
  fonts-liberation fonts-dejavu-core  # faces that stand in for "MS Sans Serif"
  libgtest-dev libbenchmark-dev       # unit tests and benchmarks
  xvfb xdotool x11-utils              # the X server of the window tests, its clicks and xprop
  openbox xfwm4 dbus-daemon           # real window managers; xfwm4 reaches its settings by D-Bus
  weston xwayland qt6-wayland         # a Wayland session with an X server beside it
  qt6-translations-l10n               # Qt's own dialogs in the desktop's language
  desktop-file-utils appstream man-db # validating the desktop entry, the metainfo, the manual
)

# KWin, Plasma's window manager, with its usual frame: only the tests run it.
test_packages=(kwin-x11 kwin-style-breeze)
fuzz_packages=(clang libclang-rt-14-dev)  # libFuzzer and clang's sanitizer runtimes
screenshot_packages=(imagemagick x11-xserver-utils)  # import, and xsetroot for the desktop
# dpkg-shlibdeps and the hardening flags, Debian's package checker, and a fresh root to install into
package_packages=(dpkg-dev file lintian debootstrap)
# The Windows program needs none of the Linux program's packages.
windows_packages=(
  cmake make g++-mingw-w64-x86-64-posix  # the cross compiler, with the posix thread model
  nsis zip                               # the installer and the portable zip
)
windows_test_packages=(
  googletest                             # GoogleTest's sources, built for Windows
  wine wine64 fonts-wine                 # Wine, with its own "MS Sans Serif"
  fonts-liberation                       # the legend's face, which Windows has as Arial
  locales                                # the sources of the Czech locale that Wine speaks
  xvfb xdotool x11-utils openbox         # a screen, its clicks and a window manager
  imagemagick                            # the screenshots that pictures are compared from
)

install_missing() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "build.sh: installing ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DDROMICEK_WERROR="${DROMICEK_WERROR:-OFF}" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build build
    # From the example maps' folder, which the first open-file dialog then lists.
    cd examples
    exec ../build/app/dromicek
    ;;
  test)
    packages+=("${test_packages[@]}")
    install_missing
    configure_and_build build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  sanitize)
    packages+=("${test_packages[@]}")
    install_missing
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DDROMICEK_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 \
      LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
    ;;
  fuzz)
    seconds=${2:-60}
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
    packages+=("${package_packages[@]}")
    install_missing
    # Debian's hardening flags, as dpkg-buildflags gives them to every package it builds.
    configure_and_build build-package -DCMAKE_BUILD_TYPE=Release -DDROMICEK_TESTS=OFF \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    (cd build-package && cpack -G DEB >/dev/null)
    deb=$(ls build-package/dromicek_*.deb)
    echo "build.sh: built $deb" >&2
    [ "$1" = package ] && exit 0
    # Debian's checks, with its default settings: any error or warning fails.
    lintian --fail-on error,warning "$deb"
    tests/package-test.sh "$deb"
    ;;
  screenshot)
    packages+=("${screenshot_packages[@]}")
    install_missing
    configure_and_build build
    docs/make-screenshot.sh build/app/dromicek "${2:-docs/screenshot.png}"
    ;;
  windows | windows-test)
    packages=("${windows_packages[@]}")
    [ "$1" = windows-test ] && packages+=("${windows_test_packages[@]}")
    install_missing
    tests=OFF
    [ "$1" = windows-test ] && tests=ON
    configure_and_build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DDROMICEK_TESTS=$tests
    cmake --build build-windows --target windows-packages
    ls build-windows/dromicek-*-windows-x64* >&2
    [ "$1" = windows ] && exit 0
    # A screen as large as those that run at 192 dpi, so that every window fits at its place.
    SCREEN=3840x2160x24 tests/x-session.sh openbox tests/win/wine-prefix.sh \
      ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
    # Start-up against a minimal Win32 window, at 96 and at 192 dpi, and drawing, on a screen
    # with no window manager, as large as those that run at 192 dpi.
    for dpi in 96 192; do
      SCREEN=3840x2160x24 DPI=$dpi tests/x-session.sh none tests/win/wine-prefix.sh \
        wine build-windows/bench/win/start_bench.exe \
        build-windows/win/dromicek.exe build-windows/bench/win/start_anchor.exe 31 \
        || { echo "build.sh: the start-up benchmark at $dpi dpi ended with status $?" >&2; exit 1; }
    done
    tests/x-session.sh none tests/win/wine-prefix.sh wine build-windows/bench/win/draw_time.exe \
      || { echo "build.sh: the drawing benchmark ended with status $?" >&2; exit 1; }
    ;;
  bench)
    install_missing
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DDROMICEK_BENCH=ON -DDROMICEK_TESTS=OFF
    for benchmark in build-bench/bench/*_bench; do "$benchmark"; done
    ;;
  *)
    echo "usage: ./build.sh run|test|sanitize|fuzz [SECONDS]|bench|package|package-test|screenshot [OUTPUT.png]|windows|windows-test" >&2
    exit 2
    ;;
esac
