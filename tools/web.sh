#!/usr/bin/env bash
# Builds the game for the browser and serves it: the libraries for the web
# (tools/web/build-deps.sh, cached by version and recipe), then the game with the `web`
# CMake preset into build-web/site (the page, parking.js/.wasm/.data).
#
# Usage: tools/web.sh [--build-only] [--port N]
#   --build-only  build and stop (CI)
#   --port N      serve on port N (default 8080), on this machine only
# Environment: JOBS (default: the cores this process may run on),
#   PARKING_WEB_BUILD (default build-web).
set -euo pipefail

die() { echo "web.sh: $*" >&2; exit 1; }
root=$(cd "$(dirname "$0")/.." && pwd)
build_only=0
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) build_only=1; shift ;;
    --port) [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+$ ]] || die "--port needs a number"; port=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown argument: $1 (see --help)" ;;
  esac
done

build=${PARKING_WEB_BUILD:-$root/build-web}
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs:/usr/lib/nodejs

"$root/tools/web/build-deps.sh" --out "$build/web-deps.cmake"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # The web build's files start from precompiled headers (cmake/WebPage.cmake),
  # which ccache caches only when told that no file depends on the time of
  # day it was compiled or on a header's timestamp (the game uses no
  # __DATE__/__TIME__).
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
(cd "$root" && cmake --preset web -B "$build" -DPARKING_WEB_DEPS_FILE="$build/web-deps.cmake" "${launcher[@]}" >/dev/null)
cmake --build "$build" -j "$jobs" --target parking

site=$build/site
echo "web.sh: built $site:"
(cd "$site" && for file in index.html page.js page.css parking.js parking.wasm parking.data; do
  printf '  %-12s %9d bytes, %9d gzipped\n' "$file" "$(stat -c %s "$file")" "$(gzip -9c "$file" | wc -c)"
done)
[ $build_only = 1 ] && exit 0

echo "web.sh: serving the game at http://localhost:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
