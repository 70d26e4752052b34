#!/usr/bin/env bash
# Configures and builds csv2avi into build/ (or $BUILD_DIR): everything, or the targets named
# as arguments (e.g. `scripts/build.sh csv2avi` for the program alone).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
