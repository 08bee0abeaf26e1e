#!/usr/bin/env bash
# Soaks the game: parallel workers each play soak processes one after another,
# every process with a seed of its own (random input, random ad outcomes, all
# the levels in turn), until the time is up. Prints a progress line now and then
# and a summary at the end; a failed process keeps its log and names the seed
# and the command that repeats it.
#
#   tools/soak.sh [--minutes M] [--jobs J] [--seed FIRST] [--runs R] [--seconds S] [--out DIR]
#
# Options after "--" go to every parking_soak process (see parking_soak --help).
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=10 jobs=2 first_seed=1 runs=120 seconds=60 out="" extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seed) first_seed=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "soak.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
for value in "$minutes" "$jobs" "$first_seed" "$runs"; do
  [[ "$value" =~ ^[0-9]+$ ]] || { echo "soak.sh: '$value' is not a whole number" >&2; exit 2; }
done
[ "$jobs" -ge 1 ] || { echo "soak.sh: --jobs must be at least 1" >&2; exit 2; }

build=${BUILD_DIR:-build}
if [ ! -d "$build" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target parking_soak >/dev/null
soak="$build/tools/soak/parking_soak"
[ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/parking-soak-logs-XXXXXX")
mkdir -p "$out"
deadline=$(( $(date +%s) + minutes * 60 ))

# One worker: seeds first+worker, first+worker+jobs, ... until the deadline.
worker() {
  local seed=$(( first_seed + $1 ))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    local log="$out/seed-$seed.log"
    local code=0
    "$soak" --seed "$seed" --runs "$runs" --seconds "$seconds" "${extra[@]}" >"$log" 2>&1 || code=$?
    if [ "$code" -eq 0 ]; then
      echo "$seed" >>"$out/passed"
    else
      echo "$seed $code" >>"$out/failed"
    fi
    # The game could not start (bad options, assets changed under the build):
    # every later process would fail the same way.
    if [ "$code" -eq 2 ]; then
      echo "soak: seed $seed could not start: $(tail -1 "$log")" >&2
      return
    fi
    seed=$(( seed + jobs ))
  done
}

count_runs() { cat "$out"/seed-*.log 2>/dev/null | grep -c '^soak: run ' || true; }
count_lines() { [ -f "$1" ] && wc -l <"$1" || echo 0; }

echo "soak: $jobs workers for $minutes min from seed $first_seed, $runs runs of $seconds s per process; logs in $out"
pids=()
for (( w = 0; w < jobs; w++ )); do worker "$w" & pids+=($!); done
trap 'kill "${pids[@]}" 2>/dev/null' INT TERM
start=$(date +%s)
while kill -0 "${pids[@]}" 2>/dev/null; do
  sleep 30
  echo "soak: $(( ($(date +%s) - start) / 60 )) min, $(count_runs) runs, $(count_lines "$out/passed") processes passed, $(count_lines "$out/failed") failed"
done
wait

# The summary, from the processes' own summary lines.
summary=$(cat "$out"/seed-*.log | awk '
  /^soak: PASSED/ {
    for (i = 1; i <= NF; i++) {
      if ($i == "grants") grants += $(i + 1)
      if ($i == "requests") requests += $(i + 1)
      if ($i == "(peak") { p = $(i + 1); sub(",", "", p); if (p + 0 > peak) peak = p + 0 }
      if ($i == "rise") { r = $(i + 1); sub(",", "", r); if (r + 0 > rise) rise = r + 0 }
    }
  }
  /^soak: run / { runs++; levels[$5] = 1 }
  END { n = 0; for (k in levels) n++
        printf "%d runs over %d levels, rewarded requests %d, grants %d, peak rss %.1f MB, largest floor rise %.1f MB",
               runs, n, requests, grants, peak, rise }')
failed=$(count_lines "$out/failed")
echo "soak: $( [ "$failed" -eq 0 ] && echo PASSED || echo FAILED ): $(count_lines "$out/passed") processes passed, $failed failed; $summary"
if [ "$failed" -gt 0 ]; then
  while read -r seed code; do
    echo "soak: seed $seed (exit $code):"
    grep -E '^soak: (FAILED|CRASHED|repeat|ads)' "$out/seed-$seed.log" | sed 's/^/  /' || tail -5 "$out/seed-$seed.log"
  done <"$out/failed"
  exit 1
fi
