#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the windowed game need.
# Safe to run again: it only installs what is missing.
# --web adds what the browser build needs (tools/web.sh): Emscripten, the
# tools that fetch and unpack Debian source packages and generate SQLite's
# amalgamation, Chromium for the browser tests, and ccache, which tools/web.sh
# compiles through when it is there (a CI run that keeps ~/.cache between runs
# then builds the game again from its cache).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libbullet-dev libimgui-dev libepoxy-dev libstb-dev
  libgl1-mesa-dev libgl1-mesa-dri libegl-dev
  nlohmann-json3-dev libsqlite3-dev libglm-dev libcli11-dev libtinygltf-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils fonts-dejavu-core
  pngquant desktop-file-utils appstream
  mesa-utils python3 linux-perf valgrind
)

web_packages=(
  emscripten dpkg-dev tcl make gcc chromium ccache
)
case ${1:-} in
  "") ;;
  --web) packages+=("${web_packages[@]}") ;;
  *) echo "usage: $0 [--web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
