#!/usr/bin/env bash
# Sets up a Debian machine, builds the game and runs every test: once in a
# normal build (with the windowed tests under a virtual display), once under
# AddressSanitizer and UndefinedBehaviorSanitizer (headless), once under
# ThreadSanitizer (headless, the tests labelled "threads" only: the others
# start no thread, and the two builds before run them), and once for the
# browser: the web build (its libraries from Debian's source packages, cached
# by version and recipe) and its tests in a headless Chromium (label "web"). Each stage
# says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() {
  [ -n "${stage_name:-}" ] && echo "== ${stage_name}: $((SECONDS - stage_started)) s"
  stage_name=$1
  stage_started=$SECONDS
  [ -n "$stage_name" ] && echo "== $stage_name"
  return 0
}

./tools/setup-debian.sh

jobs=$(nproc)
werror=OFF
# CI builds the release with line tables only (-g1): GCC makes the same code
# as with the full debug information, which nothing in CI reads, in about a
# fifth less time. Elsewhere build/ keeps -g for a debugger (tools/play.sh
# builds there too).
release_flags=()
if [ "${CI:-}" = "true" ]; then
  werror=ON
  release_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
fi

stage "release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${release_flags[@]}" -DPARKING_WERROR=$werror
cmake --build build -j "$jobs"

# Windowed tests need a display: a virtual one when there is none.
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
else
  ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
fi

# The sanitizer builds keep line tables only (-g1): their reports name the
# function, file and line of each frame from those, and the full debug
# information costs a good part of their build time. The ASan + UBSan build
# compiles with the common headers precompiled (PARKING_PCH; the release
# build above compiles every file without, so a missing include still fails
# there). The TSan build does not: at -O2, GCC 12 then reports false
# out-of-bounds warnings from the inlined standard strings.
stage "build and tests under AddressSanitizer and UndefinedBehaviorSanitizer (headless)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DPARKING_SANITIZE=ON \
  -DPARKING_PCH=ON -DPARKING_WINDOW=OFF -DPARKING_BENCH=OFF -DPARKING_WERROR=$werror
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 900

stage "build and tests under ThreadSanitizer (headless: the tests that start threads)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DPARKING_TSAN=ON -DPARKING_WINDOW=OFF -DPARKING_BENCH=OFF -DPARKING_WERROR=$werror
cmake --build build-tsan -j "$jobs" --target threaded_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" --timeout 900 -L threads

stage "web build and tests in a headless browser"
./tools/setup-debian.sh --web
JOBS=$jobs ./tools/web.sh --build-only
ctest --test-dir build-web --output-on-failure -L web --timeout 900
stage ""
