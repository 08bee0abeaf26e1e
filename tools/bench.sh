#!/usr/bin/env bash
# Runs every benchmark and prints one table: figure, value, the reference
# measured in the same run, their ratio, and the target. Conditions: Mesa's
# software renderer with LP_NUM_THREADS rendering threads (2 unless set, as on
# a 2-core machine), a 1280x720 window on a virtual display when there is none.
#   tools/bench.sh [BUILD_DIR]        (default: build; it is built first)
# Also writes the table to BUILD_DIR/bench-table.md.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
others=(physics/physics_step_bench sandbox/sandbox_physics_bench audio/audio_bench model/model_load_bench)
cmake --build "$build" -j "$(nproc)" --target parking frame_bench level_run_bench render_bench \
  "${others[@]##*/}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results="$work/results.txt"
: >"$results"

# The reference for the gameplay scene's own figures: the shipped assets with
# every level's group in the gameplay scene, as it was before it built only the
# level played.
"$build/bench/level/level_run_bench" --write-all-levels-assets="$work/all-levels"

# The level with the most pieces (the first of them on a tie).
level=$(for f in Assets/Levels/Level*.json; do
  printf '%s %s\n' "$(grep -c '"include"' "$f")" "$(basename "$f" .json | sed 's/^Level0*//')"
done | sort -k1,1nr -k2,2n | head -1 | cut -d' ' -f2)
echo "level $level" >>"$results"

# frame_bench prints "figure value" lines; each gets a prefix here.
frames() {
  local prefix=$1
  shift
  echo "== frame_bench $*" >&2
  "$build/bench/frame/frame_bench" "$@" | tee /dev/stderr | grep -v '^#' | sed "s/^/$prefix./" >>"$results"
}
frames empty --empty
frames gameplay --scene GamePlay --level "$level" --change-to Loading
frames gameplay_all_levels --scene GamePlay --level "$level" --change-to Loading --frames 60 --assets "$work/all-levels"
frames gameplay_half --scene GamePlay --level "$level" --render-scale 0.5
for scene in Loading MainMenu CharacterSelection VehicleSelection LevelSelection; do
  [ -f "Assets/Scenes/$scene.json" ] && frames "menu.$scene" --scene "$scene"
done

# The game itself: launch to its first shown frame (median of five), and its
# resident memory five seconds into the level beside glxgears' under the same driver.
echo "== launch and memory" >&2
for i in 1 2 3 4 5; do
  "$build/runtime/parking" --data-dir "$work/data" --screenshot "$work/shot.png" --at 0.2 |
    sed -n 's/.*first frame shown \([0-9]*\) ms after launch.*/\1/p'
done | sort -n | sed -n 3p | sed 's/^/launch_ms /' >>"$results"

rss_after() {  # PID SECONDS: the process's VmRSS in megabytes after SECONDS
  sleep "$2"
  awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"
}
"$build/runtime/parking" --data-dir "$work/data" --level "$level" --screenshot "$work/play.png" --at 8 >/dev/null &
game=$!
echo "play_rss_mb $(rss_after $game 5)" >>"$results"
wait $game || true
"$build/runtime/parking" --data-dir "$work/data" --assets "$work/all-levels" --level "$level" --screenshot "$work/play.png" --at 8 \
  >/dev/null &
game=$!
echo "play_all_levels_rss_mb $(rss_after $game 5)" >>"$results"
wait $game || true
glxgears >/dev/null 2>&1 &
gears=$!
echo "glxgears_rss_mb $(rss_after $gears 5)" >>"$results"
kill $gears
wait $gears 2>/dev/null || true

# The whole headless process through 2,400 s of game time, as a multiple of
# real time by its CPU time (user and system; the machine's other load does not
# count): the busiest level with the car standing, and level 1 driven into a crash.
echo "== headless process, 2400 s of game time" >&2
printf '0.5 key down up\n0.5 key down left\n' >"$work/crash.txt"
headless_cpu() {  # NAME ARGS...: "NAME_cpu_s SECONDS"
  local name=$1
  shift
  /usr/bin/time -f "%U %S" -o "$work/time.txt" "$build/runtime/parking" --headless --offline --seconds 2400 \
    --data-dir "$work/data" --log "$work/headless.log" "$@" >/dev/null
  awk -v name="$name" '{ print name "_cpu_s " $1 + $2 }' "$work/time.txt" >>"$results"
}
headless_cpu standing --level "$level"
headless_cpu crash --level 1 --script "$work/crash.txt"

echo "== level_run_bench" >&2
"$build/bench/level/level_run_bench" --level="$level" --benchmark_format=json >"$work/level.json"
# The gameplay scene's objects at load in every level: the most of any.
for f in Assets/Levels/Level*.json; do
  n=$(basename "$f" .json | sed 's/^Level0*//')
  "$build/bench/level/level_run_bench" --level="$n" --benchmark_filter='^GamePlayLoad/' --benchmark_min_time=0.01 \
    --benchmark_format=json | python3 -c "import json, sys; print(json.load(sys.stdin)['benchmarks'][0]['objects'], $n)"
done | sort -k1,1nr | head -1 | awk '{ print "most_objects " $1; print "most_objects_level " $2 }' >>"$results"
# The other benchmarks: their figures follow the table, without targets.
for bench in "${others[@]}"; do
  echo "== ${bench##*/}" >&2
  "$build/bench/$bench" --benchmark_format=json >"$work/${bench##*/}.json"
done
echo "== render_bench" >&2
"$build/bench/render/render_bench" | sed -n 's/.*median \([0-9.]*\) ms.*/render_demo_median_ms \1/p' >>"$results"

python3 - "$results" "$work/level.json" "$build/bench-table.md" "$work"/*_bench.json <<'EOF'
import json, sys

figures = {}
for line in open(sys.argv[1]):
    key, value = line.split()
    figures[key] = float(value)
runs = {b["name"]: b for b in json.load(open(sys.argv[2]))["benchmarks"] if b.get("run_type") == "iteration"}
def bench(prefix):
    return next(b for name, b in runs.items() if name.startswith(prefix))

level = int(figures["level"])
rows = []
def row(figure, value, reference, target, unit, ratio=None):
    if ratio is None and reference not in (None, 0):
        ratio = value / reference
    fmt = lambda v: "-" if v is None else f"{v:.2f} {unit}".rstrip()
    rows.append((figure, fmt(value), fmt(reference), "-" if ratio is None else f"{ratio:.2f}x", target))

empty_median, empty_p99 = figures["empty.frame_median_ms"], figures["empty.frame_p99_ms"]
scenes = [("gameplay", f"GamePlay, level {level}")] + [
    (k[:-len(".frame_median_ms")], k.split(".")[1] + " (menu)") for k in figures
    if k.startswith("menu.") and k.endswith(".frame_median_ms")]
for prefix, title in scenes:
    row(f"{title}: median frame", figures[prefix + ".frame_median_ms"], empty_median, "<= 8 ms and <= 12x", "ms")
    row(f"{title}: 99th percentile frame", figures[prefix + ".frame_p99_ms"], empty_p99, "<= 16.6 ms", "ms")
row(f"GamePlay, level {level}, --render-scale 0.5: median frame", figures["gameplay_half.frame_median_ms"], empty_median,
    "(option)", "ms")
row(f"GamePlay, level {level}, --render-scale 0.5: 99th percentile frame", figures["gameplay_half.frame_p99_ms"], empty_p99,
    "(option)", "ms")
engine, bare = bench("LevelStandingStill"), bench("BareLoopOverTheSameBehaviours")
row(f"engine per-frame work, level {level} (headless)", engine["real_time"], bare["real_time"], "<= 500 us and <= 1.2x", "us")
load, load_all = bench("GamePlayLoad"), bench("GamePlayLoadAllLevels")
rows.append((f"GamePlay at load, level {level}: objects (reference: all 60 level groups)", f"{load['objects']:.0f}",
             f"{load_all['objects']:.0f}", f"{load['objects'] / load_all['objects']:.2f}x", "<= 800"))
rows.append((f"GamePlay at load: the most objects of any level (level {figures['most_objects_level']:.0f})",
             f"{figures['most_objects']:.0f}", "-", "-", "<= 800"))
row(f"scene change to GamePlay, level {level}, headless (request to its level built; reference: all 60 groups)",
    load["real_time"], load_all["real_time"], "<= 0.33x", "ms")
row("launch to first shown frame", figures["launch_ms"], None, "<= 300 ms", "ms")
row("scene change Loading -> GamePlay (request to its first started frame drawn; reference: all 60 groups)",
    figures["gameplay.scene_change_to_GamePlay_ms"], figures["gameplay_all_levels.scene_change_to_GamePlay_ms"],
    "<= 50 ms and <= 0.33x", "ms")
row("scene change GamePlay -> Loading (request to its first started frame drawn)", figures["gameplay.scene_change_to_Loading_ms"],
    None, "<= 50 ms", "ms")
play, gears = figures["play_rss_mb"], figures["glxgears_rss_mb"]
rows.append((f"resident memory in play, level {level}", f"{play:.1f} MB", f"{gears:.1f} MB (glxgears)",
             f"+{play - gears:.1f} MB", "<= +40 MB"))
play_all = figures["play_all_levels_rss_mb"]
rows.append((f"resident memory in play, level {level}, beside all 60 level groups", f"{play:.1f} MB",
             f"{play_all:.1f} MB", f"{play - play_all:+.1f} MB", "< reference"))
for name, title in [("standing", f"headless process, level {level}, car standing, 2400 s of game time"),
                    ("crash", "headless process, level 1, crash drive, 2400 s of game time")]:
    rows.append((title, f"{2400 / figures[name + '_cpu_s']:.0f}x real time", f"{figures[name + '_cpu_s']:.2f} s CPU", "-",
                 ">= 3000x"))
for name, title in [("LevelStandingStill", f"headless run, level {level}, car standing"),
                    ("LevelOneWhileDriving", "headless run, level 1, driving"),
                    ("LevelOneAfterParking", "headless run, level 1, after parking"),
                    ("LevelOneAfterACrash", "headless run, level 1, after a crash")]:
    b = bench(name)
    rows.append((title, f"{b['xRealTime']:.0f}x real time", "-", "-", ">= 2000x"))
small = bench("GeneratedLevel/10")
for n in (10, 100, 1000):
    b = bench(f"GeneratedLevel/{n}")
    row(f"headless frame, generated level of {n} cones", b["real_time"], small["real_time"],
        f"<= {n / 10:.0f}x (linear)" if n > 10 else "-", "us")

row("renderer demo lot (render_bench): median frame", figures["render_demo_median_ms"], empty_median, "-", "ms")
for other in sys.argv[4:]:
    for b in json.load(open(other))["benchmarks"]:
        if b.get("run_type") == "iteration" and b.get("error_occurred") is not True:
            rows.append((b["name"], f"{b['real_time']:.2f} {b['time_unit']}", "-", "-", "-"))

head = ("figure", "value", "reference", "ratio", "target")
lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)] + ["| " + " | ".join(r) + " |" for r in rows]
open(sys.argv[3], "w").write("\n".join(lines) + "\n")
print("\n".join(lines))
EOF
