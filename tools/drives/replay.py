#!/usr/bin/env python3
"""Replays stored reference drives (tests/drives) through the game itself,
headless, and checks that each parks: its end line logged once (the car at
rest in the spot, or the mission's last step), "Level Complete", no touch,
no "Game Over". Prints a line per drive and a summary; a drive that does not
park is named with its level, class, where the car ended and the last input
applied. Exit code 1 when any did not park.

    tools/drives/replay.py --parking build/runtime/parking [--levels 7] [--jobs N]
    tools/drives/replay.py --check-complete    every level has a drive per class
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor, as_completed
from pathlib import Path

import drive_set

# Far more than any level's time: the run ends at the level's end.
LONGEST_RUN_SECONDS = 400


def replay_one(parking, drive, frame_seconds):
    with tempfile.TemporaryDirectory(prefix="parking-replay-") as data:
        run = subprocess.run([str(parking), "--headless", "--until-level-end",
                              "--level", str(drive["level"]), "--vehicle", str(drive["vehicle"]),
                              "--script", str(drive_set.DRIVES / drive["script"]),
                              "--frame-seconds", repr(frame_seconds), "--seconds", str(LONGEST_RUN_SECONDS),
                              "--data-dir", data, "--log", os.path.join(data, "run.log")],
                             capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    lines = run.stdout.splitlines()
    problems = []
    if run.returncode != 0:
        problems.append("the game exited with %d: %s" % (run.returncode, (run.stderr or run.stdout).strip()[-300:]))
    if lines.count(drive["finish"]) != 1:
        problems.append("its end (\"%s\") logged %d times" % (drive["finish"], lines.count(drive["finish"])))
    touches = [l for l in lines if l.startswith("player triggered ")]
    if touches:
        problems.append("touched an obstacle (%s)" % touches[0])
    if "Game Over" in lines:
        problems.append("Game Over")
    if "Level Complete" not in lines:
        problems.append("no Level Complete")
    end = next((l for l in reversed(lines) if l.startswith("player car at")), "no player car")
    last = next((l for l in reversed(lines) if l.startswith("last input applied")), "no input applied")
    at = re.match(r"player car at \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\)", end)
    drift = (sum((float(a) - b) ** 2 for a, b in zip(at.groups(), drive["end"])) ** 0.5 if at else None)
    ended = next((l for l in reversed(lines) if l.startswith("headless run ended after")), "")
    seconds = re.search(r"after ([0-9.]+) s", ended)
    return {"drive": drive, "problems": problems, "end": end, "last": last, "drift": drift,
            "seconds": float(seconds.group(1)) if seconds else None}


def check_complete(summary, classes):
    missing = []
    stored = {(d["level"], d["class"]) for d in summary["drives"]
              if (drive_set.DRIVES / d["script"]).is_file()}
    for level in range(1, drive_set.LEVEL_COUNT + 1):
        for cls in classes:
            if (level, cls) not in stored:
                missing.append("level %d %s" % (level, cls))
    if missing:
        print("missing drives (record them: tools/drives/record.py --levels N): " + ", ".join(missing))
        return 1
    print("every level has its %d drives (%d in all)" % (len(classes), len(stored)))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parking", help="the game's executable (build/runtime/parking)")
    parser.add_argument("--levels", default="all", help="levels to replay: 'all' (the default), '7' or '1-5,9'")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2), help="drives replayed at once")
    parser.add_argument("--check-complete", action="store_true", help="only check that every level has its drives")
    args = parser.parse_args()
    summary = drive_set.read_summary()
    if args.check_complete:
        return check_complete(summary, summary.get("classes") or drive_set.vehicle_classes())
    if not args.parking:
        parser.error("--parking is needed to replay")
    try:
        levels = set(drive_set.parse_levels(args.levels))
    except ValueError as e:
        parser.error(str(e))
    drives = [d for d in summary["drives"] if d["level"] in levels]
    if not drives:
        print("no stored drives for levels %s (record them: tools/drives/record.py --levels %s)" % (args.levels, args.levels))
        return 1
    frame_seconds = summary.get("frameSeconds", drive_set.FRAME_SECONDS)
    started = time.monotonic()
    failed = []
    with ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(replay_one, args.parking, d, frame_seconds) for d in drives]
        for done, job in enumerate(as_completed(jobs), 1):
            r = job.result()
            d = r["drive"]
            name = "level %d %s (vehicle %d)" % (d["level"], d["class"], d["vehicle"])
            if r["problems"]:
                failed.append(name)
                print("[%d/%d] %s: NOT PARKED: %s; %s; %s" % (done, len(jobs), name, "; ".join(r["problems"]), r["end"],
                                                              r["last"]), flush=True)
            else:
                away = "" if r["drift"] is None else ", %.0f mm from where its recording ended" % (1000 * r["drift"])
                print("[%d/%d] %s: parked, level complete after %.1f s%s" % (done, len(jobs), name, r["seconds"] or 0, away),
                      flush=True)
    print("replayed %d drives: %d parked%s (%.0f s)" % (
        len(drives), len(drives) - len(failed),
        ", %d NOT PARKED: %s; a level that changed needs its drives recorded again (tools/drives/record.py --levels N)"
        % (len(failed), ", ".join(sorted(failed))) if failed else "", time.monotonic() - started))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
