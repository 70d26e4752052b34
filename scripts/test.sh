#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything (Linux and the Windows cross build) and
# runs every test, those of the Windows program under Wine too; then the tests again under the
# sanitizers, and each fuzz target for a few seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build-windows.sh"
export CSV2AVI_WINDOWS_BUILD=${WINDOWS_BUILD_DIR:-$root/build-windows}
bash "$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)")
bash "$root/scripts/sanitize.sh"
bash "$root/scripts/fuzz.sh" 10
