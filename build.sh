#!/usr/bin/env bash
# Builds and runs Dromíček, installing the Debian packages it needs when any are missing.
#
#   ./build.sh run      build and start the program
#   ./build.sh test     build and run the whole test suite
#   ./build.sh bench    build and run the benchmarks
#
# DROMICEK_WERROR=ON treats compiler warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake make                      # the compiler and the build
  qt6-base-dev libgl-dev              # Qt 6 Widgets
  fonts-liberation fonts-dejavu-core  # faces that stand in for "MS Sans Serif"
  libgtest-dev libbenchmark-dev       # unit tests and benchmarks
  xvfb xdotool                        # the smoke test's X server and its clicks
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
    exec build/app/dromicek
    ;;
  test)
    install_missing
    configure_and_build build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  bench)
    install_missing
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DDROMICEK_BENCH=ON -DDROMICEK_TESTS=OFF
    for benchmark in build-bench/bench/*_bench; do "$benchmark"; done
    ;;
  *)
    echo "usage: ./build.sh run|test|bench" >&2
    exit 2
    ;;
esac
