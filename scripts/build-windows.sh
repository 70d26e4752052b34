#!/usr/bin/env bash
# Cross-builds the Windows program with MinGW-w64 into build-windows/ (or $WINDOWS_BUILD_DIR):
# csv2avi.exe (the window, and the command line when given arguments) and csv2avi.com (the
# same command line as a console program). Extra arguments name targets to build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DBUILD_TESTING=OFF >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
