#!/usr/bin/env bash
# The unit and command line tests (csv2avi_tests) under the sanitizers, built with clang:
#  - build-asan/ (or $ASAN_BUILD_DIR): AddressSanitizer, LeakSanitizer and
#    UndefinedBehaviorSanitizer; the whole suite once, the program it starts built the same way;
#  - build-tsan/ (or $TSAN_BUILD_DIR): ThreadSanitizer; the tests of the run, whose state
#    other threads read and stop, and of the command line, whose progress bar has a thread of
#    its own and whose Ctrl+C arrives as a signal.
# Any report fails the script. The windows' tests (GTK, Wine) are not part of this suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
asan_build=${ASAN_BUILD_DIR:-$root/build-asan}
tsan_build=${TSAN_BUILD_DIR:-$root/build-tsan}

build() {  # folder, sanitizers
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCSV2AVI_SANITIZE="$2" >/dev/null
  cmake --build "$1" -j "$(nproc)" --target csv2avi_tests
}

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

build "$asan_build" address,undefined
echo "sanitize: csv2avi_tests under AddressSanitizer and UndefinedBehaviorSanitizer"
(cd "$asan_build" && ./csv2avi_tests --gtest_brief=1)

build "$tsan_build" thread
echo "sanitize: the run's threads and its frame writer under ThreadSanitizer"
(cd "$tsan_build" && ./csv2avi_tests --gtest_brief=1 \
  --gtest_filter='Run.*:TimedRun.*:RunState.*:FrameWriter.*:ProgressBar.*:CommandLine.*')
echo "sanitize: no report"
