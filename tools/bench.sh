#!/usr/bin/env bash
# Runs every benchmark and prints one table: figure, value, the reference
# measured in the same run, their ratio, and the target. Conditions: Mesa's
# software renderer with LP_NUM_THREADS rendering threads (2 unless set, as on
# a 2-core machine), a 1280x720 window on a virtual display when there is none.
#   tools/bench.sh [--peer] [BUILD_DIR]        (default: build; it is built first)
# REFERENCE_PARKING=OLD/parking also times another build's headless standing
# run in the same rounds as this build's.
# --peer also times another 3D game under the same conditions, as a reference
# for the frame figures: Debian's supertuxkart (installed with apt-get when it
# is missing), at its lowest graphics in a scratch configuration, in a race
# started from its command line.
# Also writes the table to BUILD_DIR/bench-table.md, and the sweep over every
# level (frame times at full and dynamic resolution, the scale settled on) to
# BUILD_DIR/bench-levels.md.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
peer=false
if [ "${1:-}" = "--peer" ]; then
  peer=true
  shift
fi
build=${1:-build}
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
# Times any program's frames from the outside, swap to swap (tools/bench/swap_timer.c).
cc -shared -fPIC -O2 -o "$work/swap_timer.so" tools/bench/swap_timer.c -ldl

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
frames gameplay_item_by_item --scene GamePlay --level "$level" --no-merge --frames 120
frames gameplay_dynamic --scene GamePlay --level "$level" --frame-rate-target 60
for scene in Loading MainMenu CharacterSelection VehicleSelection LevelSelection; do
  [ -f "Assets/Scenes/$scene.json" ] && frames "menu.$scene" --scene "$scene"
done

# Every level, 120 frames each: at full resolution, and with the dynamic
# resolution the game uses by default (after a longer warm-up, in which it settles).
levels=$(ls Assets/Levels/Level*.json | wc -l)
echo "levels $levels" >>"$results"
for n in $(seq 1 "$levels"); do
  frames "sweep_full.$n" --scene GamePlay --level "$n" --frames 120 --warmup 30 2>/dev/null
  frames "sweep_dynamic.$n" --scene GamePlay --level "$n" --frames 120 --warmup 90 --frame-rate-target 60 2>/dev/null
done

# The peer: frames 100 to 400 of a race (the first ones are its loading
# screens), timed swap to swap.
if $peer; then
  echo "== peer" >&2
  stk=/usr/games/supertuxkart
  if [ ! -x "$stk" ]; then
    sudo=$([ "$(id -u)" = 0 ] || echo sudo)
    $sudo apt-get install -y --no-install-recommends supertuxkart >&2
  fi
  # Its home is kept in the build folder: on its first start it converts and
  # caches its textures, which on a loaded software-rendered machine takes
  # longer than the race itself.
  home="$(cd "$build" && pwd)/bench-peer-home"
  mkdir -p "$home/.config/supertuxkart/config-0.10" "$home/.local/share" "$home/.cache"
  # Its lowest preset: no dynamic lights (its simple pipeline), shadows,
  # particles, animated characters, detail geometry or filtering; no frame cap.
  cat >"$home/.config/supertuxkart/config-0.10/config.xml" <<'XML'
<?xml version="1.0"?>
<stkconfig version="8" >
    <Audio sfx_on="false" music_on="false" />
    <Video width="1280" height="720" fullscreen="false" max_fps="1000" enable_dynamic_lights="false"
        enable_glow="false" enable_bloom="false" enable_light_shaft="false" enable_dof="false"
        enable_high_definition_textures="2" old_driver_popup="false" render_driver="gl" />
    <GFX particles-effecs="0" animated-characters="false" geometry_level="2" anisotropic="0" swap-interval="0"
        motionblur_enabled="false" mlaa="false" ssao="false" light_scatter="false" shadows_resolution="0"
        Degraded_IBL="true" />
</stkconfig>
XML
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    SWAP_TIMER_LOG="$work/peer-frames.txt" LD_PRELOAD="$work/swap_timer.so" \
    "$stk" -R --track=lighthouse --numkarts=1 --laps=99 -w --screensize=1280x720 --profile-time=3600 >/dev/null 2>&1 &
  stk_pid=$!
  for _ in $(seq 1800); do
    [ "$(wc -l <"$work/peer-frames.txt" 2>/dev/null || echo 0)" -ge 401 ] && break
    sleep 1
  done
  kill "$stk_pid" 2>/dev/null || true
  wait "$stk_pid" 2>/dev/null || true
  if [ -s "$work/peer-frames.txt" ]; then
    sed -n '102,401p' "$work/peer-frames.txt" | sort -n | awk '{ t[NR] = $1 } END {
      if (NR) printf "peer.frame_median_ms %s\npeer.frame_p99_ms %s\n", t[int(NR * 0.5 + 0.5)], t[int(NR * 0.99 + 0.5)] }' >>"$results"
  else
    echo "the peer showed no frame in 30 minutes; its figures are left out" >&2
  fi
fi

# Launch to the first frame shown, of the game and of glxgears, timed alike
# from outside (from the start of the process to the end of its first buffer
# swap; median of five each).
echo "== launch and memory" >&2
first_swap_ms() {  # NAME COMMAND...: "NAME MILLISECONDS" from the start to the first swap
  local name=$1
  shift
  for _ in 1 2 3 4 5; do
    rm -f "$work/swaps.txt"
    local start
    start=$(date +%s%N)
    SWAP_TIMER_LOG="$work/swaps.txt" LD_PRELOAD="$work/swap_timer.so" "$@" >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 300); do
      grep -q first_swap_ns "$work/swaps.txt" 2>/dev/null && break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v start="$start" '/first_swap_ns/ { printf "%.1f\n", ($2 - start) / 1e6 }' "$work/swaps.txt"
  done | sort -n | sed -n 3p | sed "s/^/$name /" >>"$results"
}
first_swap_ms launch_ms "$build/runtime/parking" --data-dir "$work/data" --screenshot "$work/shot.png" --at 0.2
first_swap_ms glxgears_launch_ms glxgears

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
# real time by its CPU time (user and system; the machine's other load counts
# little): the busiest level with the car standing, and level 1 driven into a
# crash, the median of three rounds in turns (tools/bench/headless_process.py).
# With REFERENCE_PARKING set to another build's game, its standing run is
# timed in the same rounds.
echo "== headless process, 2400 s of game time" >&2
tools/bench/headless_process.py --parking "$build/runtime/parking" --level "$level" \
  ${REFERENCE_PARKING:+--reference "$REFERENCE_PARKING"} | tee /dev/stderr |
  grep -E '_cpu_s |^load_average' | sed 's/^/headless./' >>"$results"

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
    target = "<= 4x" if prefix.startswith("menu.") else "<= 8 ms and <= 12x"
    row(f"{title}: median frame", figures[prefix + ".frame_median_ms"], empty_median, target, "ms")
    row(f"{title}: 99th percentile frame", figures[prefix + ".frame_p99_ms"], empty_p99, "<= 16.6 ms", "ms")
peer = figures.get("peer.frame_median_ms")
if peer:
    row(f"GamePlay, level {level}: median frame (reference: the peer's, supertuxkart)", figures["gameplay.frame_median_ms"],
        peer, "<= 0.5x", "ms")
    row("the peer (supertuxkart, lowest preset, a race): median frame", peer, empty_median, "-", "ms")
    row("the peer: 99th percentile frame", figures["peer.frame_p99_ms"], empty_p99, "-", "ms")

# The sweep over every level: the five worst of each kind, and a table of all.
count = int(figures["levels"])
sweep = {n: {k: figures[f"sweep_{kind}.{n}.{f}"] for kind, f, k in [
    ("full", "frame_median_ms", "median"), ("full", "frame_p99_ms", "p99"), ("dynamic", "frame_median_ms", "dyn_median"),
    ("dynamic", "frame_p99_ms", "dyn_p99"), ("dynamic", "render_scale_settled", "scale")]} for n in range(1, count + 1)}
for n in sorted(sweep, key=lambda n: -sweep[n]["median"])[:5]:
    row(f"sweep, full resolution, level {n}: median frame (five worst; reference: the peer's)", sweep[n]["median"], peer,
        "<= 0.6x" if peer else "-", "ms")
for n in sorted(sweep, key=lambda n: -sweep[n]["dyn_p99"])[:5]:
    row(f"sweep, dynamic resolution, level {n} (settled at {sweep[n]['scale']:.2f}): 99th percentile frame (five worst)",
        sweep[n]["dyn_p99"], None, "<= 16.6 ms", "ms")
if peer:
    met = sum(sweep[n]["median"] <= 0.6 * peer for n in sweep)
    rows.append(("sweep, full resolution: levels with a median at most 0.6x the peer's", f"{met} of {count}", "-", "-", f"{count}"))
met = sum(sweep[n]["dyn_p99"] <= 16.6 for n in sweep)
rows.append(("sweep, dynamic resolution: levels with a 99th percentile at most 16.6 ms", f"{met} of {count}", "-", "-", f"{count}"))
lowest = min(sweep, key=lambda n: sweep[n]["scale"])
rows.append(("sweep, dynamic resolution: the lowest scale settled on", f"{sweep[lowest]['scale']:.2f} (level {lowest})", "-", "-",
             "-"))
per_level = ["| level | median, full | 99th pct, full | median, dynamic | 99th pct, dynamic | scale settled |",
             "|---|---|---|---|---|---|"] + [
    f"| {n} | {s['median']:.1f} ms | {s['p99']:.1f} ms | {s['dyn_median']:.1f} ms | {s['dyn_p99']:.1f} ms | {s['scale']:.2f} |"
    for n, s in sweep.items()]
open(sys.argv[3].replace("bench-table.md", "bench-levels.md"), "w").write("\n".join(per_level) + "\n")

dynamic = "gameplay_dynamic"
row(f"GamePlay, level {level}, dynamic resolution (60 frames a second): median frame",
    figures[dynamic + ".frame_median_ms"], empty_median, "-", "ms")
row(f"GamePlay, level {level}, dynamic resolution: 99th percentile frame", figures[dynamic + ".frame_p99_ms"], empty_p99,
    "<= 16.6 ms", "ms")
rows.append((f"GamePlay, level {level}, dynamic resolution: the scale it settled on", f"{figures[dynamic + '.render_scale_settled']:.2f}",
             "-", "-", ">= 0.7"))
row(f"GamePlay, level {level}, --render-scale 0.5: median frame", figures["gameplay_half.frame_median_ms"], empty_median,
    "(option)", "ms")
row(f"GamePlay, level {level}, --render-scale 0.5: 99th percentile frame", figures["gameplay_half.frame_p99_ms"], empty_p99,
    "(option)", "ms")
for figure, name in [("draw items", "draw_items"), ("draw calls", "draw_calls")]:
    joined, alone = figures[f"gameplay.{name}"], figures[f"gameplay_item_by_item.{name}"]
    rows.append((f"GamePlay, level {level}: {figure} per frame (reference: still items not joined)", f"{joined:.0f}",
                 f"{alone:.0f}", f"{joined / alone:.2f}x", "<= 0.25x" if name == "draw_items" else "-"))
engine, bare = bench("LevelStandingStill"), bench("BareLoopOverTheSameBehaviours")
row(f"engine per-frame work, level {level} (headless)", engine["real_time"], bare["real_time"], "<= 500 us and <= 1.2x", "us")
load, load_all = bench("GamePlayLoad"), bench("GamePlayLoadAllLevels")
rows.append((f"GamePlay at load, level {level}: objects (reference: all 60 level groups)", f"{load['objects']:.0f}",
             f"{load_all['objects']:.0f}", f"{load['objects'] / load_all['objects']:.2f}x", "<= 800"))
rows.append((f"GamePlay at load: the most objects of any level (level {figures['most_objects_level']:.0f})",
             f"{figures['most_objects']:.0f}", "-", "-", "<= 800"))
row(f"scene change to GamePlay, level {level}, headless (request to its level built; reference: all 60 groups)",
    load["real_time"], load_all["real_time"], "<= 0.33x", "ms")
row("launch to first shown frame (reference: glxgears)", figures["launch_ms"], figures["glxgears_launch_ms"],
    "<= 300 ms and <= 2x", "ms")
row("scene change Loading -> GamePlay (request to its first started frame drawn; reference: all 60 groups)",
    figures["gameplay.scene_change_to_GamePlay_ms"], figures["gameplay_all_levels.scene_change_to_GamePlay_ms"],
    "<= 50 ms and <= 0.33x", "ms")
row("scene change GamePlay -> Loading (request to its first started frame drawn)", figures["gameplay.scene_change_to_Loading_ms"],
    None, "<= 50 ms", "ms")
play, gears = figures["play_rss_mb"], figures["glxgears_rss_mb"]
rows.append((f"resident memory in play, level {level}", f"{play:.1f} MB", f"{gears:.1f} MB (glxgears)",
             f"+{play - gears:.1f} MB", "<= +40 MB"))
driver = figures["empty.resident_mb"]
rows.append(("resident memory: an empty GL window (the driver's share; reference: glxgears)", f"{driver:.1f} MB",
             f"{gears:.1f} MB", f"{driver - gears:+.1f} MB", "-"))
rows.append((f"resident memory in play, level {level}, beyond the empty GL window (the game's share)",
             f"{play - driver:.1f} MB", "-", "-", "-"))
play_all = figures["play_all_levels_rss_mb"]
rows.append((f"resident memory in play, level {level}, beside all 60 level groups", f"{play:.1f} MB",
             f"{play_all:.1f} MB", f"{play - play_all:+.1f} MB", "< reference"))
standing, crash = figures["headless.standing_cpu_s"], figures["headless.crash_cpu_s"]
load = f"load average {figures['headless.load_average_before']:.0f}-{figures['headless.load_average_after']:.0f}"
rows.append((f"headless process, level {level}, car standing, 2400 s of game time (reference: the crash drive; {load})",
             f"{2400 / standing:.0f}x real time ({standing:.2f} s CPU)", f"{crash:.2f} s CPU", f"{standing / crash:.2f}x",
             ">= 3000x"))
rows.append(("headless process, level 1, crash drive, 2400 s of game time", f"{2400 / crash:.0f}x real time",
             f"{crash:.2f} s CPU", "-", ">= 3000x"))
if "headless.reference_cpu_s" in figures:
    reference = figures["headless.reference_cpu_s"]
    rows.append((f"headless process, level {level}, car standing (reference: the same run of REFERENCE_PARKING)",
                 f"{standing:.2f} s CPU", f"{reference:.2f} s CPU", f"{standing / reference:.2f}x", "-"))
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
print("\nEvery level (also in " + sys.argv[3].replace("bench-table.md", "bench-levels.md") + "):\n" + "\n".join(per_level))
EOF
