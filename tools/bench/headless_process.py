#!/usr/bin/env python3
"""Times whole headless runs of the game by their CPU time (user and system
of the process, so the machine's other load counts little), in interleaved
rounds, and prints the median of each run with the load average:

  standing   the busiest level with the car standing, no input
  crash      level 1 with "0.5 key down up", "0.5 key down left": the car
             drives into a cone and the level fails
  reference  (with --reference) the standing run of another build of the
             game, an older one for instance, in the same rounds

    tools/bench/headless_process.py --parking build/runtime/parking [--level 60]
        [--seconds 2400] [--rounds 3] [--reference OLD/parking] [--assets DIR]

Each line is "name value": NAME_cpu_s (median seconds), NAME_times (every
round's), NAME_real_time_x (game seconds over the median CPU seconds), the
ratios of standing to crash and to the reference, load_average_before and
load_average_after (the one-minute figure).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

CRASH_SCRIPT = "0.5 key down up\n0.5 key down left\n"


def cpu_seconds(command):
    """Runs the command to its end; the user and system CPU seconds it took."""
    with open(os.devnull, "wb") as quiet:
        process = subprocess.Popen(command, stdout=quiet, stderr=quiet)
        _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("failed (exit %d): %s" % (process.returncode, " ".join(command)))
    return usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parking", required=True, help="the game's executable")
    parser.add_argument("--reference", help="another build's executable, whose standing run is timed alongside")
    parser.add_argument("--assets", help="the game data folder, for executables that do not find their own")
    parser.add_argument("--level", type=int, default=60, help="the level of the standing runs (default 60)")
    parser.add_argument("--seconds", type=float, default=2400, help="game seconds of each run (default 2400)")
    parser.add_argument("--rounds", type=int, default=3, help="rounds of every run, in turns (default 3)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="parking-headless-bench-") as work:
        crash = os.path.join(work, "crash.txt")
        with open(crash, "w") as f:
            f.write(CRASH_SCRIPT)

        def command(parking, *extra):
            run = [parking, "--headless", "--offline", "--seconds", repr(args.seconds),
                   "--data-dir", os.path.join(work, "data"), "--log", os.path.join(work, "run.log")]
            if args.assets:
                run += ["--assets", args.assets]
            return run + list(extra)

        runs = {"standing": command(args.parking, "--level", str(args.level)),
                "crash": command(args.parking, "--level", "1", "--script", crash)}
        if args.reference:
            runs["reference"] = command(args.reference, "--level", str(args.level))
        times = {name: [] for name in runs}
        print("load_average_before %.2f" % os.getloadavg()[0])
        for _ in range(args.rounds):
            for name, run in runs.items():
                times[name].append(cpu_seconds(run))
        print("load_average_after %.2f" % os.getloadavg()[0])

    median = {name: statistics.median(values) for name, values in times.items()}
    for name in runs:
        print("%s_cpu_s %.3f" % (name, median[name]))
        print("%s_times %s" % (name, ",".join("%.2f" % t for t in times[name])))
        print("%s_real_time_x %.0f" % (name, args.seconds / median[name]))
    print("standing_over_crash %.3f" % (median["standing"] / median["crash"]))
    if args.reference:
        print("standing_over_reference %.3f" % (median["standing"] / median["reference"]))


if __name__ == "__main__":
    main()
