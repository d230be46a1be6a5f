# The steps of a build and test run, sourced by scripts/build, scripts/test, scripts/sanitize
# and scripts/measure-ci, so that a measurement times exactly the commands CI runs.
# Each function runs in the checkout's top folder.

# Paths below the checkout are hashed relative to it, and the working folder is left out of
# the hash (debug information would otherwise add it), so that a clone in another folder
# reuses the compile cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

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

test_plain() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
}

# The sanitizer tree is optimised less and carries line tables only: half the compile time of
# the plain tree's flags, and a report still names each frame's file and line.
configure_sanitize() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$qarn_sanitize_flags" -DCMAKE_EXE_LINKER_FLAGS="$qarn_sanitize_flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$qarn_sanitize_flags" >/dev/null
}

# Only the test programs: the benchmarks and the program itself are not run in this tree.
build_sanitize() {
  cmake --build build-sanitize -j "$(qarn_jobs)" --target qarn_tests
}

test_sanitize() {
  QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-sanitize --output-on-failure -j "$(qarn_jobs)"
}
