#!/usr/bin/env bash
# Configures and builds csv2avi for Linux into build/ (or $BUILD_DIR): everything, or the targets named
# as arguments (e.g. `scripts/build.sh csv2avi` for the program alone).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# CSV2AVI_WINDOWS_BUILD, when set, names the cross build whose program the tests run under Wine.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCSV2AVI_WINDOWS_BUILD="${CSV2AVI_WINDOWS_BUILD:-}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
