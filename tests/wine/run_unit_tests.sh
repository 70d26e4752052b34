#!/usr/bin/env bash
# Runs a Windows test program under Wine, without a display, in a prefix of its own: a copy
# of WINEPREFIX when that names a prepared one, else a new one (10-30 s).
# Usage: run_unit_tests.sh PROGRAM.EXE [ARGUMENTS...]
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/csv2avi-wine.XXXXXX")
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
if [ -n "${WINEPREFIX:-}" ]; then cp -a "$WINEPREFIX" "$work/prefix"; fi
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
unset DISPLAY
wine "$@"
