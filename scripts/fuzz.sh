#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 10) on a copy of its
# seed corpus from fuzz/corpus/, as many targets at once as there are processors. They are
# built in the sanitizers' tree, build-asan/ (or $ASAN_BUILD_DIR), which scripts/sanitize.sh
# also builds its AddressSanitizer tests in: compiled once with the fuzzer's coverage,
# AddressSanitizer and UndefinedBehaviorSanitizer. Prints executions, time and corpus size per
# target. Fails on any crash, hang, leak or broken property; the input that found it is kept
# in the build folder's fuzz-run/findings/.
#   bash scripts/fuzz.sh                       a few seconds per target, as CI runs it
#   bash scripts/fuzz.sh 3600                  an hour per target
#   bash scripts/fuzz.sh 600 conversion_run    ten minutes of the named targets only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${ASAN_BUILD_DIR:-$root/build-asan}
targets=(csv_reader number_conversion time_cell avi_writer conversion_run)
if [ $# -gt 1 ]; then targets=("${@:2}"); fi

# The same configuration as scripts/sanitize.sh gives the tree, so that neither rebuilds it.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCSV2AVI_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets

run=$build/fuzz-run
rm -rf "$run"
mkdir -p "$run/findings"
# A report of any sanitizer is a finding; the libraries' own leaks are listed in the file.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# GLib's slice allocator keeps objects in slabs of its own, where a lost Pango or Cairo object
# looks reachable; with plain malloc, LeakSanitizer sees each object on its own.
export G_SLICE=always-malloc
export LSAN_OPTIONS=suppressions=$root/tests/lsan_suppressions.txt:print_suppressions=0

# The whole run's inputs are chart files of a few rows and gauges; longer ones only draw more.
# Pango starts and ends threads of its own as the run lays out text, and a leak check made
# while one of them ends finds its GLib data unreferenced for a moment; the whole run is
# checked for leaks when the fuzzer ends instead of after every input.
options_of() {
  case $1 in
    conversion_run) echo -max_len=1024 -detect_leaks=0 ;;
    *) echo -max_len=4096 ;;
  esac
}

# One target on its corpus; its output and exit status in files of the run folder.
fuzz() {  # target
  local corpus=$run/corpus-$1 status=0
  cp -r "$root/fuzz/corpus/$1" "$corpus"
  # shellcheck disable=SC2046 # the options are words
  "$build/fuzz/fuzz_$1" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
    $(options_of "$1") -print_final_stats=1 -artifact_prefix="$run/findings/$1-" \
    >"$run/$1.log" 2>&1 || status=$?
  echo "$status" >"$run/$1.status"
}

running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then wait -n || true; running=$((running - 1)); fi
  fuzz "$t" &
  running=$((running + 1))
done
wait

failed=()
for t in "${targets[@]}"; do
  corpus=$run/corpus-$t
  log=$run/$t.log
  status=$(cat "$run/$t.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  files=$(find "$corpus" -type f | wc -l)
  bytes=$(find "$corpus" -type f -printf '%s\n' | awk '{ n += $1 } END { print n + 0 }')
  printf '%-18s %9s executions in %4s s, corpus %5d files (%d bytes)\n' \
    "$t" "${runs:-?}" "${took:-?}" "$files" "$bytes"
  if [ "$status" -ne 0 ] || ls "$run/findings/$t-"* >/dev/null 2>&1; then
    echo "fuzz: $t found a fault (exit status $status); the log ends:" >&2
    tail -n 40 "$log" >&2
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}; inputs in $run/findings/" >&2
  exit 1
fi
echo "fuzz: no finding"
