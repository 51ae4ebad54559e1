#!/usr/bin/env bash
# Builds everything with a sanitizer into a folder of its own (build-asan, build-tsan),
# stages it and runs the whole test suite under it. Any report on our own code fails the
# run; reports that lie wholly in third-party code are suppressed by
# tests/sanitizers/tsan.supp and lsan.supp, each entry with its reason. Too slow for every
# run: use it before an issue that adds threads (or changes how they meet) is resolved.
#
#   scripts/sanitize.sh asan   # AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
#   scripts/sanitize.sh tsan   # ThreadSanitizer
#   scripts/sanitize.sh tsan -R CamThread --repeat until-fail:50   # extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-}
keep_loaded=OFF
case "$kind" in
  asan)
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
    keep_loaded=ON
    ;;
  tsan) flags="-fsanitize=thread" ;;
  *)
    echo "usage: $0 asan|tsan [ctest arguments]" >&2
    exit 2
    ;;
esac
shift

export VANTORIX_BUILD_DIR="build-$kind"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
jobs=${VANTORIX_JOBS:-3}

./scripts/install-deps.sh
cmake -S . -B "$VANTORIX_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags -fno-omit-frame-pointer" \
  -DCMAKE_CXX_FLAGS="$flags -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$flags" -DVANTORIX_KEEP_LIBRARIES_LOADED=$keep_loaded >/dev/null
cmake --build "$VANTORIX_BUILD_DIR" -- -j"$jobs"
./scripts/stage.sh

# A report makes the test's process end with a non-zero code, so CTest fails the test.
if [ "$kind" = asan ]; then
  # intercept_tls_get_addr=0: in the database tests the leak check's own list of dynamic
  # TLS blocks can hold an entry whose address is not a block (0x403), and the check then
  # crashes reading it at the process's exit ("Tracer caught signal 11"). Without that list the blocks are still
  # found, through glibc's own table, which the thread's static TLS points to.
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_init_order=1:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
else
  # Qt, Firebird and glibc are not built for ThreadSanitizer and their own locking is
  # invisible to it: accesses made inside them are not reported, our own code's are.
  # Lock-order checking is off: Firebird's engine holds more locks at once than the
  # detector can track (it aborts the test) and releases some on other threads.
  # Qt starts a child process (curl, chromedriver) by clone with CLONE_VM|CLONE_VFORK: the
  # child runs in the parent's memory until its exec, so ThreadSanitizer's "after a
  # multi-threaded fork" mark is left on the parent, which it would kill at its next
  # thread start; die_after_fork=0 keeps it running (the child only calls exec).
  # A report ends the process at once: the sound-server tests leave through _Exit, which
  # skips the detector's own exit code for reports made earlier.
  export TSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/tsan.supp:ignore_noninstrumented_modules=1:detect_deadlocks=0:print_suppressions=0:history_size=4:halt_on_error=1:die_after_fork=0"
fi
# The sanitized tests run several times slower; fewer at once keeps their timings sane on
# a machine that is busy with other work.
VANTORIX_TEST_JOBS=${VANTORIX_TEST_JOBS:-$jobs} ./scripts/run-tests.sh "$@"
