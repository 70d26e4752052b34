#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds csv2avi and converts the bundled example.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" csv2avi  # the program only, not the tests
avi=$("$root/build/csv2avi" "$root/examples/ride.csv" -o "$root/build/ride.avi" --force --quiet)
echo "run-example: converted examples/ride.csv; the video is at $avi"
