#!/usr/bin/env bash
# Builds, for the browser, the libraries the game links (SDL2, Bullet, SQLite,
# Dear ImGui, the stb implementations) from Debian's own source packages, at
# the versions of the -dev packages the desktop build uses, and gathers the
# header-only libraries from their installed Debian packages.
#
# Each result lives in a cache folder named after the library, its version
# and its recipe, below one folder per Emscripten version:
#   ${PARKING_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parking/web-deps}/emscripten-V/NAME-VERSION-RECIPE
# RECIPE is a short hash of the commands that build the library (its builder
# function and the helpers builders share, as bash prints them: comments do
# not count) and of the folders of the libraries it compiles against, so a
# changed build step or flag builds the library again while an unchanged one
# reuses it. A library is built in a scratch folder beside it and renamed into
# place when complete, so an interrupted run leaves nothing that looks
# finished. A warm run only checks the versions and recipes.
#
# Sources come only through `apt-get source`, with a private sources list kept
# in the cache (deb-src twins of the machine's own deb822 entries); the
# machine's apt configuration is not touched.
#
# Usage: tools/web/build-deps.sh [--out FILE] [--list]
#   Writes FILE (default build-web/web-deps.cmake) naming the cached folders
#   for the web build's CMake (cmake/WebDependencies.cmake reads it).
#   --list  prints each library's name and cache folder, builds nothing and
#           writes no FILE
#   Jobs: $JOBS, else the cores this process may run on.
set -euo pipefail

die() { echo "build-deps: $*" >&2; exit 1; }

root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build-web/web-deps.cmake
list_only=0
while [ $# -gt 0 ]; do
  case $1 in
    --out) [ $# -ge 2 ] || die "--out needs a file"; out=$2; shift 2 ;;
    --list) list_only=1; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown argument: $1 (see --help)" ;;
  esac
done

for tool in emcc em++ emar emcmake cmake ninja apt-get dpkg-source dpkg-query tclsh cc make; do
  command -v "$tool" >/dev/null || die "'$tool' is missing: run tools/setup-debian.sh --web"
done
# Debian's emscripten tools load node modules from Debian's folder, which a
# node installed elsewhere on the PATH does not search.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs:/usr/lib/nodejs
jobs=${JOBS:-$(nproc)}

emscripten_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
[ -n "$emscripten_version" ] || die "cannot read the Emscripten version from 'emcc --version'"
cache=${PARKING_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parking/web-deps}/emscripten-$emscripten_version
mkdir -p "$cache"

# The version of an installed package, or a clear stop.
installed_version() {
  local version
  version=$(dpkg-query -W -f='${db:Status-Abbrev} ${source:Version}' "$1" 2>/dev/null | sed -n 's/^ii *//p')
  [ -n "$version" ] || die "$1 is not installed; the web build uses the desktop's versions: run tools/setup-debian.sh"
  echo "$version"
}
# The source package an installed binary package was built from.
source_package() { dpkg-query -W -f='${source:Package}' "$1"; }

apt_dir=$cache/apt
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
             -o Debug::NoLocking=1 -o APT::Sandbox::User=root)

# The private sources list: every deb822 entry of the machine's own with its
# type turned to deb-src (same addresses, suites and keyrings).
prepare_apt() {
  [ -d "$apt_dir/lists" ] && return 0
  local entries=() file
  for file in /etc/apt/sources.list.d/*.sources; do [ -f "$file" ] && entries+=("$file"); done
  [ ${#entries[@]} -gt 0 ] || die "no deb822 entries in /etc/apt/sources.list.d to derive deb-src entries from"
  rm -rf "$apt_dir.tmp" && mkdir -p "$apt_dir.tmp/sources" "$apt_dir.tmp/lists/partial" "$apt_dir.tmp/cache"
  for file in "${entries[@]}"; do
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir.tmp/sources/$(basename "$file")"
  done
  local options=("${apt_options[@]//$apt_dir/$apt_dir.tmp}")
  apt-get "${options[@]}" update -qq || die "apt-get update of the private deb-src list failed"
  mv "$apt_dir.tmp" "$apt_dir"
}

# fetch_source SOURCE VERSION DIR: the unpacked, patched source in DIR.
fetch_source() {
  prepare_apt
  local download
  download=$(mktemp -d "$cache/.download.XXXXXX")
  if ! (cd "$download" && apt-get "${apt_options[@]}" source -qq --download-only "$1=$2" >/dev/null); then
    # The lists may predate the version installed: refresh them once.
    apt-get "${apt_options[@]}" update -qq || die "apt-get update of the private deb-src list failed"
    (cd "$download" && apt-get "${apt_options[@]}" source -qq --download-only "$1=$2" >/dev/null) ||
      die "source package $1 $2 is not available from the machine's Debian archive"
  fi
  dpkg-source -x "$download/"*.dsc "$3" >/dev/null 2>&1 || die "cannot unpack the source of $1 $2"
  rm -rf "$download"
}

scratch=
trap '[ -z "$scratch" ] || rm -rf "$scratch"' EXIT

# The helpers every builder may call: part of each library's recipe.
recipe_helpers=(fetch_source emscripten_cmake copy_headers)

# recipe_key BUILDER [INPUT...]: a short hash of the builder's and the shared
# helpers' commands and of the INPUTs.
recipe_key() {
  local builder=$1; shift
  { declare -f "$builder" "${recipe_helpers[@]}"; printf '%s\n' "$@"; } | sha256sum | cut -c1-12
}

# cached NAME VERSION BUILDER [INPUT...]: runs "BUILDER SOURCE_DIR WORK_DIR
# PREFIX" unless NAME-VERSION-RECIPE is in the cache; leaves its folder in
# $result. INPUTs are the cache folders the builder compiles against.
cached() {
  local name=$1 version=$2 builder=$3; shift 3
  local inputs=() input
  for input in "$@"; do inputs+=("$(basename "$input")"); done
  result=$cache/$name-$(echo "$version" | tr ':/' '__')-$(recipe_key "$builder" "${inputs[@]}")
  if [ $list_only = 1 ]; then echo "$name $result"; return; fi
  if [ -d "$result" ]; then echo "build-deps: $name $version (cached)"; return; fi
  echo "build-deps: building $name $version"
  local start=$SECONDS
  scratch=$(mktemp -d "$result.partial.XXXXXX")
  "$builder" "$scratch/src" "$scratch/work" "$scratch/prefix"
  mv "$scratch/prefix" "$result"
  rm -rf "$scratch"; scratch=
  echo "build-deps: $name $version built in $((SECONDS - start)) s"
}

emscripten_cmake() {
  emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >"$scratch/configure.log" 2>&1 ||
    { tail -20 "$scratch/configure.log" >&2; die "configuring failed (log above)"; }
}

# The files a package installs below /usr/include, copied into PREFIX/include.
copy_headers() {
  local package=$1 prefix=$2 file
  mkdir -p "$prefix/include"
  dpkg-query -L "$package" | grep '^/usr/include/' | while read -r file; do
    [ -f "$file" ] || continue
    mkdir -p "$prefix/include/$(dirname "${file#/usr/include/}")"
    cp "$file" "$prefix/include/${file#/usr/include/}"
  done
}

# SDL's configure checks dominate its build time; compiling them without a
# link gives the same SDL_config.h here (compared on 2.26.5) in two thirds of
# the time.
build_sdl2() {
  fetch_source "$sdl2_source" "$sdl2_version" "$1"
  emscripten_cmake -S "$1" -B "$2" -DCMAKE_INSTALL_PREFIX="$3" -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$2" -j "$jobs" >/dev/null
  cmake --install "$2" >/dev/null
}

# Only the three libraries the game links, installed the way Debian lays
# them out (headers below include/bullet).
build_bullet() {
  fetch_source "$bullet_source" "$bullet_version" "$1"
  emscripten_cmake -S "$1" -B "$2" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF
  local libraries=(LinearMath BulletCollision BulletDynamics) library
  cmake --build "$2" -j "$jobs" --target "${libraries[@]}" >/dev/null
  mkdir -p "$3/lib" "$3/include/bullet"
  cp "$1"/src/btBullet*Common.h "$3/include/bullet/"
  for library in "${libraries[@]}"; do
    cp "$2/src/$library/lib$library.a" "$3/lib/"
    (cd "$1/src" && find "$library" -name '*.h' -exec cp --parents {} "$3/include/bullet/" \;)
  done
}

# SQLite's amalgamation is generated by its own build on the host (tclsh and
# the host compiler), then compiled for the web. No threads in the browser.
build_sqlite3() {
  fetch_source "$sqlite3_source" "$sqlite3_version" "$1"
  mkdir -p "$2" "$3/lib" "$3/include"
  (cd "$2" && "$1/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null) ||
    die "generating SQLite's amalgamation failed"
  emcc -O2 -fno-strict-aliasing -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_ENABLE_JSON1 -DSQLITE_USE_URI=1 -c "$2/sqlite3.c" -o "$2/sqlite3.o"
  emar rcs "$3/lib/libsqlite3.a" "$2/sqlite3.o"
  cp "$2/sqlite3.h" "$1/src/sqlite3ext.h" "$3/include/" 2>/dev/null || cp "$2/sqlite3.h" "$3/include/"
}

# The stb implementations Debian's libstb carries that the game and Dear
# ImGui call, compiled from the installed headers.
build_stb() {
  copy_headers libstb-dev "$3"
  mkdir -p "$2" "$3/lib"
  local name objects=()
  for name in image image_write truetype rect_pack; do
    # stb_truetype packs with stb_rect_pack's context when it sees its header,
    # else with a simpler one of its own; Dear ImGui hands that context to
    # stb_rect_pack, so both must agree.
    { [ $name = truetype ] && echo '#include <stb_rect_pack.h>'
      printf '#define STB_%s_IMPLEMENTATION\n#include <stb_%s.h>\n' "${name^^}" "$name"; } >"$2/stb_$name.c"
    emcc -O2 -I"$3/include/stb" -c "$2/stb_$name.c" -o "$2/stb_$name.o"
    objects+=("$2/stb_$name.o")
  done
  emar rcs "$3/lib/libstb.a" "${objects[@]}"
}

# Dear ImGui as Debian builds it (its Makefile's stb settings), with the
# backends the game uses: SDL2 and OpenGL 3 (WebGL 2 on this target).
build_imgui() {
  fetch_source "$imgui_source" "$imgui_version" "$1"
  mkdir -p "$2" "$3/lib" "$3/include/imgui/backends" "$3/include/imgui/misc/cpp"
  local sources=("$1"/imgui*.cpp "$1/misc/cpp/imgui_stdlib.cpp"
                 "$1/backends/imgui_impl_sdl.cpp" "$1/backends/imgui_impl_opengl3.cpp")
  local source objects=()
  for source in "${sources[@]}"; do
    em++ -O2 -std=c++17 -I"$1" -I"$stb_root/include" -I"$sdl2_root/include/SDL2" \
      -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME='<stb/stb_rect_pack.h>' \
      -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME='<stb/stb_truetype.h>' \
      -c "$source" -o "$2/$(basename "$source" .cpp).o" &
    objects+=("$2/$(basename "$source" .cpp).o")
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  done
  wait
  emar rcs "$3/lib/libimgui.a" "${objects[@]}"
  cp "$1"/*.h "$3/include/imgui/"
  cp "$1"/backends/imgui_impl_sdl.h "$1"/backends/imgui_impl_opengl3*.h "$3/include/imgui/backends/"
  cp "$1"/misc/cpp/imgui_stdlib.h "$3/include/imgui/misc/cpp/"
}

build_headers() { copy_headers "$header_package" "$3"; }

sdl2_version=$(installed_version libsdl2-dev);        sdl2_source=$(source_package libsdl2-dev)
bullet_version=$(installed_version libbullet-dev);    bullet_source=$(source_package libbullet-dev)
sqlite3_version=$(installed_version libsqlite3-dev);  sqlite3_source=$(source_package libsqlite3-dev)
imgui_version=$(installed_version libimgui-dev);      imgui_source=$(source_package libimgui-dev)
stb_version=$(installed_version libstb-dev)

start=$SECONDS
cached sdl2 "$sdl2_version" build_sdl2;          sdl2_root=$result
cached stb "$stb_version" build_stb;             stb_root=$result
cached bullet "$bullet_version" build_bullet;    bullet_root=$result
cached sqlite3 "$sqlite3_version" build_sqlite3; sqlite3_root=$result
cached imgui "$imgui_version" build_imgui "$sdl2_root" "$stb_root"; imgui_root=$result
header_roots=()
for header_package in nlohmann-json3-dev libglm-dev libcli11-dev libtinygltf-dev; do
  cached "$header_package" "$(installed_version "$header_package")" build_headers
  header_roots+=("$result")
done
[ $list_only = 1 ] && exit 0

mkdir -p "$(dirname "$out")"
cat >"$out.tmp" <<CMAKE
# Written by tools/web/build-deps.sh: the web build's dependency folders.
set(PARKING_WEB_SDL2_ROOT "$sdl2_root")
set(PARKING_WEB_STB_ROOT "$stb_root")
set(PARKING_WEB_BULLET_ROOT "$bullet_root")
set(PARKING_WEB_SQLITE3_ROOT "$sqlite3_root")
set(PARKING_WEB_IMGUI_ROOT "$imgui_root")
set(PARKING_WEB_HEADER_ROOTS "$(IFS=';'; echo "${header_roots[*]}")")
CMAKE
mv "$out.tmp" "$out"
echo "build-deps: ready in $((SECONDS - start)) s; folders listed in $out"
