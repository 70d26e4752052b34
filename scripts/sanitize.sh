#!/usr/bin/env bash
# The unit and command line tests under the sanitizers, built with clang:
#  - build-asan/ (or $ASAN_BUILD_DIR): AddressSanitizer, LeakSanitizer and
#    UndefinedBehaviorSanitizer, compiled with the fuzzer's coverage too, so that
#    scripts/fuzz.sh runs its targets from the same tree. csv2avi_tests, the program it starts
#    built the same way: every test but those of files past 1 GiB (AviWriterLarge,
#    KilledConversionLarge) and of tens of megabytes (Megabytes/), which take minutes here;
#    the plain build's ctest runs those.
#  - build-tsan/ (or $TSAN_BUILD_DIR): ThreadSanitizer; csv2avi_thread_tests, the tests of the
#    run, whose state other threads read and stop, of its frame writer, and of the command
#    line, whose progress bar has a thread of its own and whose Ctrl+C arrives as a signal.
# Each test program runs split in as many parts at once as there are processors (GoogleTest's
# shards). Any report fails the script. The windows' tests (GTK, Wine) are not part of this.
#   bash scripts/sanitize.sh          builds both trees, then runs the tests
#   bash scripts/sanitize.sh build    only builds them (scripts/test.sh, while other tests run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
asan_build=${ASAN_BUILD_DIR:-$root/build-asan}
tsan_build=${TSAN_BUILD_DIR:-$root/build-tsan}

build() {  # folder, CMake options, targets...
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ "$2" >/dev/null
  local targets=()
  for t in "${@:3}"; do targets+=(--target "$t"); done
  cmake --build "$1" -j "$(nproc)" "${targets[@]}"
}

# Runs a test program of `folder` in shards side by side, each shard's output in a file of the
# folder; the output of a failed shard is shown.
run_in_shards() {  # folder, program, filter
  local shards pids=() failed=0 i
  shards=$(nproc)
  for ((i = 0; i < shards; i++)); do
    (cd "$1" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
      "./$2" --gtest_brief=1 --gtest_filter="$3" >"$2-shard$i.log" 2>&1) &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      grep -h '^\[  PASSED  \]' "$1/$2-shard$i.log" | sed "s/^/sanitize: shard $i: /"
    else
      echo "sanitize: $2, shard $i of $shards, failed:" >&2
      cat "$1/$2-shard$i.log" >&2
      failed=1
    fi
  done
  return "$failed"
}

build "$asan_build" -DCSV2AVI_FUZZ=ON csv2avi_tests fuzz_targets
build "$tsan_build" -DCSV2AVI_SANITIZE=thread csv2avi_thread_tests
if [ "${1:-}" = build ]; then exit 0; fi

# A report ends the program with a failure; a program the tests start inherits the settings.
# What the libraries do of their own (leaks, and what ThreadSanitizer cannot see of their
# threads) is listed, with the reasons, in the suppressions files.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# GLib's slice allocator keeps objects in slabs of its own, where a lost Pango or Cairo object
# looks reachable; with plain malloc, LeakSanitizer sees each object on its own.
export G_SLICE=always-malloc
export LSAN_OPTIONS=suppressions=$root/tests/lsan_suppressions.txt:print_suppressions=0
export TSAN_OPTIONS=halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$root/tests/tsan_suppressions.txt

echo "sanitize: csv2avi_tests under AddressSanitizer and UndefinedBehaviorSanitizer"
run_in_shards "$asan_build" csv2avi_tests '-AviWriterLarge.*:*KilledConversionLarge.*:Megabytes/*'

echo "sanitize: the run's threads and its frame writer under ThreadSanitizer"
run_in_shards "$tsan_build" csv2avi_thread_tests \
  'Run.*:TimedRun.*:RunState.*:FrameWriter.*:ProgressBar.*:CommandLine.*'
echo "sanitize: no report"
