#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds csv2avi and converts the bundled example.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
echo "run-example: built $root/build/csv2avi; the conversion itself is not part of this build yet."
