#!/usr/bin/env bash
# Fuzzes the game's file readers with libFuzzer under ASan and UBSan.
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]
# Targets: SceneFile (scenes, levels, prefabs), StoreFile, SdkSettings,
# InputScript, ModelFile (glTF models), GhostFile (kept drives); all of them when none is named. Each starts from the shipped
# files of its kind and the hand-made seeds in fuzz/corpus/TARGET; the inputs
# it finds interesting stay in build-fuzz/corpus/TARGET for the next run.
# Crashes go to fuzz/regressions/TARGET: commit them with their fix, and the
# test suite replays every seed and regression on every run (tests/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(SceneFile StoreFile SdkSettings InputScript ModelFile GhostFile)

./tools/setup-debian.sh
if ! dpkg-query -W -f='${Status}' libfuzzer-14-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang-14 libfuzzer-14-dev libclang-rt-14-dev
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DPARKING_FUZZ=ON -DPARKING_WINDOW=OFF -DPARKING_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

seeds_of() {
  case "$1" in
    SceneFile) echo Assets/Scenes Assets/Levels Assets/Levels/Props Assets/Prefabs ;;
    SdkSettings) echo Assets/Settings ;;
    InputScript) echo tests/window ;;
    ModelFile) echo Assets/Models/props Assets/Models/people ;;
    *) ;;
  esac
}

for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target" "fuzz/regressions/$target"
  echo "== $target for ${seconds} s"
  # The first folder takes the new inputs; the shipped files are seeds only.
  # shellcheck disable=SC2046
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1 \
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="fuzz/regressions/$target/" \
    "build-fuzz/corpus/$target" $(ls -d "fuzz/corpus/$target" 2>/dev/null) $(seeds_of "$target") 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' || true
done
