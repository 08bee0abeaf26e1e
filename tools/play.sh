#!/usr/bin/env bash
# Sets up a Debian machine, builds the game and starts it in a window.
# Any options are handed to the game (see: tools/play.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target parking
exec ./build/runtime/parking "$@"
