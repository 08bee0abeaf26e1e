#!/usr/bin/env bash
# Sets up a Debian machine, builds the game and runs every test: once in a
# normal build (with the windowed tests under a virtual display), once under
# AddressSanitizer and UndefinedBehaviorSanitizer (headless), once under
# ThreadSanitizer (headless).
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup-debian.sh

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

echo "== build (release with debug info)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARKING_WERROR=$werror
cmake --build build -j "$jobs"

echo "== tests"
# Windowed tests need a display: a virtual one when there is none.
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
else
  ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
fi

echo "== build and tests under AddressSanitizer and UndefinedBehaviorSanitizer (headless)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARKING_SANITIZE=ON \
  -DPARKING_WINDOW=OFF -DPARKING_BENCH=OFF -DPARKING_WERROR=$werror
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 900

echo "== build and tests under ThreadSanitizer (headless: the analytics thread, the SDK simulators)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARKING_TSAN=ON \
  -DPARKING_WINDOW=OFF -DPARKING_BENCH=OFF -DPARKING_WERROR=$werror
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" --timeout 900
