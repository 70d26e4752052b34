#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything (Linux and the Windows cross build) and
# runs every test, those of the Windows program under Wine too; then the tests again under the
# sanitizers, and each fuzz target for a few seconds.
# The sanitizers' two clang trees are compiled in the background, at the lowest priority, from
# the start: they take the processor time the builds and the tests before them leave, above
# all while the tests wait on displays, Wine and the disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

sanitizer_log=$(mktemp)
# A process group of its own (job control), so that the build and every compiler it starts
# end with this script, however it ends; in the script's session, where the lower priority
# counts against the foreground's work.
set -m
nice -n 19 bash "$root/scripts/sanitize.sh" build >"$sanitizer_log" 2>&1 &
sanitizer_build=$!
set +m
trap 'kill -- -"$sanitizer_build" 2>/dev/null || true; rm -f "$sanitizer_log"' EXIT
echo "test: the sanitizers' trees build in the background"

bash "$root/scripts/build-windows.sh"
export CSV2AVI_WINDOWS_BUILD=${WINDOWS_BUILD_DIR:-$root/build-windows}
bash "$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)")

echo "test: waiting for the sanitizers' builds"
if ! wait "$sanitizer_build"; then
  cat "$sanitizer_log" >&2
  echo "test: the sanitizers' builds failed" >&2
  exit 1
fi
bash "$root/scripts/sanitize.sh"
bash "$root/scripts/fuzz.sh" 10
