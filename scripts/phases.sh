# The steps of a build and test run, sourced by scripts/build, scripts/test, .ci/run
# and scripts/measure-ci, so that a measurement times exactly the commands CI runs.
# Each function runs in the checkout's top folder.

# Paths below the checkout are hashed relative to it, and the working folder is left out of
# the hash (debug information would otherwise add it), so that a clone in another folder
# reuses the compile cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# The test programs start from precompiled headers, which the cache serves only so.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# They are hashed by the checksum written beside each (cmake/pch_checksum.cmake), not read whole.
export CCACHE_PCH_EXTSUM=true

qarn_jobs() {
  echo "${QARN_JOBS:-$(nproc)}"
}

qarn_sanitize_flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

configure_plain() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}

# Every target, or only those named.
build_plain() {
  local targets=()
  for target in "$@"; do
    targets+=(--target "$target")
  done
  cmake --build build -j "$(qarn_jobs)" "${targets[@]}"
}

# The test tree: AddressSanitizer and UndefinedBehaviorSanitizer, optimised less and with line
# tables only: half the compile time of the optimised tree's flags, and a report still names
# each frame's file and line.
configure_sanitize() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$qarn_sanitize_flags" -DCMAKE_EXE_LINKER_FLAGS="$qarn_sanitize_flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$qarn_sanitize_flags" >/dev/null
}

# Every target: the test programs, the program and the benchmarks, which are built here so
# that they keep compiling, and run only from the optimised tree.
build_sanitize() {
  cmake --build build-sanitize -j "$(qarn_jobs)"
}

qarn_test_environment=(
  QT_QPA_PLATFORM=offscreen
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:verify_asan_link_order=0"
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
)

# Runs a command with TMPDIR, where the tests make their folders, in a fresh folder in memory
# (/dev/shm) where the machine has one, removed afterwards. The store's writers sync every
# change, and on a disk each sync waits for it: tests took twice as long there, and no
# test needs the disk itself.
qarn_in_test_folder() {
  local base="${TMPDIR:-/tmp}" folder status=0
  [ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
  folder=$(mktemp -d "$base/qarn-tests.XXXXXX")
  TMPDIR="$folder" "$@" || status=$?
  rm -rf "$folder"
  return "$status"
}

test_sanitize() {
  qarn_in_test_folder env "${qarn_test_environment[@]}" \
    ctest --test-dir build-sanitize --output-on-failure -j "$(qarn_jobs)"
}

# The whole suite again with the machine's clock moved far from today (a leap day, at night,
# in a later year), so that a test tied to the day it was written fails at once. File times
# and timers stay real.
qarn_moved_clock="2028-02-29 03:00:00"

test_moved_clock() {
  qarn_in_test_folder env "${qarn_test_environment[@]}" NO_FAKE_STAT=1 DONT_FAKE_MONOTONIC=1 \
    faketime "$qarn_moved_clock" ctest --test-dir build-sanitize --output-on-failure -j "$(qarn_jobs)"
}
