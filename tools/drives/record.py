#!/usr/bin/env python3
"""Records the reference drives: every level (or those named) with the
representative vehicle of each size class, driven along the level's route
while the game records the input, in parallel processes. Each drive that
parks is stored as tests/drives/LevelNN-CLASS.txt and listed in
tests/drives/drives.json; a drive that does not park is reported and its old
file is left alone.

    tools/drives/record.py [--levels 1-5,9] [--jobs N] [--build build]

It builds the recorder in the build folder first.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor, as_completed
from pathlib import Path

import drive_set


def record_one(tool, level, cls, vehicle, out_dir):
    out = Path(out_dir) / drive_set.script_name(level, cls)
    run = subprocess.run([str(tool), "--level", str(level), "--vehicle", str(vehicle),
                          "--routes", str(drive_set.ROUTES), "--out", str(out),
                          "--assets", str(drive_set.ROOT / "Assets"),
                          "--frame-seconds", repr(drive_set.FRAME_SECONDS)],
                         capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    lines = [l for l in run.stdout.splitlines() if l.startswith("{")]
    if not lines:
        return {"level": level, "class": cls, "vehicle": vehicle, "parked": False,
                "problem": "the recorder failed (exit %d): %s" % (run.returncode, run.stderr.strip()[-300:])}, out
    result = json.loads(lines[-1])
    result["class"] = cls
    return result, out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--levels", default="all", help="levels to record: 'all' (the default), '7' or '1-5,9'")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2), help="drives recorded at once")
    parser.add_argument("--build", default=str(drive_set.ROOT / "build"), help="the build folder (default: build)")
    args = parser.parse_args()
    try:
        levels = drive_set.parse_levels(args.levels)
    except ValueError as e:
        parser.error(str(e))
    # The recorder is built first, so that it drives the levels as they are now.
    if not (Path(args.build) / "build.ninja").exists() and not (Path(args.build) / "Makefile").exists():
        parser.error("%s is not a build folder (cmake -S . -B %s first)" % (args.build, args.build))
    if subprocess.run(["cmake", "--build", args.build, "--target", "parking_record_drive"],
                      stdout=subprocess.DEVNULL).returncode != 0:
        parser.error("the recorder does not build (cmake --build %s --target parking_record_drive)" % args.build)
    tool = Path(args.build) / "tools" / "drives" / "parking_record_drive"

    classes = drive_set.vehicle_classes()
    finishes = drive_set.finish_lines()
    summary = drive_set.read_summary()
    summary["frameSeconds"] = drive_set.FRAME_SECONDS
    summary["classes"] = classes
    kept = {(d["level"], d["class"]): d for d in summary["drives"]}
    drive_set.DRIVES.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    failed = []
    with tempfile.TemporaryDirectory(prefix="parking-record-") as out_dir, ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(record_one, tool, level, cls, c["vehicle"], out_dir)
                for level in levels for cls, c in classes.items()]
        for done, job in enumerate(as_completed(jobs), 1):
            result, script = job.result()
            name = "level %d %s" % (result["level"], result["class"])
            if result["parked"]:
                script.replace(drive_set.DRIVES / script.name)
                kept[(result["level"], result["class"])] = {
                    "level": result["level"], "class": result["class"], "vehicle": result["vehicle"],
                    "seconds": round(result["seconds"], 2), "end": [round(v, 3) for v in result["end"]],
                    "finish": finishes.get(result["level"], "player triggered"), "script": script.name}
                print("[%d/%d] %s: parked in %.1f s" % (done, len(jobs), name, result["seconds"]), flush=True)
            else:
                failed.append(name)
                print("[%d/%d] %s: NOT PARKED: %s" % (done, len(jobs), name, result["problem"]), flush=True)
    summary["drives"] = list(kept.values())
    drive_set.write_summary(summary)
    minutes, seconds = divmod(int(time.monotonic() - started), 60)
    print("recorded %d drives: %d parked, %d not parked (%d min %02d s)%s" % (
        len(levels) * len(classes), len(levels) * len(classes) - len(failed), len(failed), minutes, seconds,
        "; not parked: " + ", ".join(sorted(failed)) if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
