#!/usr/bin/env python3
"""Figures of the web build against the desktop build, measured in one run.

  tools/bench/web_frame.py [--web-dir DIR] [--build DIR] [--seconds S] [--launches N]

- level 1's frame time at 1280x720: in headless Chromium (SwiftShader) the
  median time between the animation frames the game draws, and the median time
  the game's frame callback itself takes; on the desktop, frame_bench's median
  whole frame of the same level (`--draw-whole`: every frame drawn whole, as
  the browser build draws them) under Mesa's llvmpipe (LP_NUM_THREADS as
  tools/bench.sh sets it), on a virtual display when there is none;
- launch: from the page's navigation to the game's first frame, to the main
  menu (through the loading scene, as a player starts), and with the main
  menu asked for in the address (`?scene=MainMenu`); medians of N launches,
  each in a fresh browser profile;
- the size of the page and its files, raw and each gzip-compressed (what a
  server sending gzip transfers).

Prints "figure value" lines after a "#" line with the conditions. A figure to
compare, not a test: run it on an idle machine (taskset it like the rest).
"""

import argparse
import gzip
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

from devtools import Chromium  # noqa: E402
from static_server import StaticServer  # noqa: E402

# Times every animation-frame callback: when it starts and how long it runs.
FRAME_TIMER = """
(() => {
  const request = window.requestAnimationFrame.bind(window);
  window.__frameTimes = { starts: [], work: [] };
  window.requestAnimationFrame = (callback) => request((now) => {
    const start = performance.now();
    callback(now);
    window.__frameTimes.starts.push(start);
    window.__frameTimes.work.push(performance.now() - start);
  });
})();
"""


def web_frames(server_url, seconds):
    with Chromium(width=1280, height=720) as browser:
        page = browser.page
        page.call("Page.addScriptToEvaluateOnNewDocument", source=FRAME_TIMER)
        page.navigate(server_url + "index.html?level=1&ad-fill=0")
        page.wait_for_log(r"^first frame shown", 120)
        # The level opens with its mission over the screen; time the level as it is played.
        time.sleep(8)
        page.evaluate("window.__frameTimes.starts.length = 0; window.__frameTimes.work.length = 0")
        time.sleep(seconds)
        times = page.evaluate("window.__frameTimes")
    starts, work = times["starts"], times["work"]
    if len(starts) < 10:
        raise SystemExit(f"only {len(starts)} frames drawn in {seconds} s{page.log_tail()}")
    intervals = [b - a for a, b in zip(starts, starts[1:])]
    return {
        "web_frame_interval_median_ms": statistics.median(intervals),
        "web_frame_callback_median_ms": statistics.median(work),
        "web_frames_timed": len(starts),
    }


def desktop_frames(build):
    bench = os.path.join(build, "bench", "frame", "frame_bench")
    if not os.access(bench, os.X_OK):
        raise SystemExit(f"{bench} is missing: build the desktop build first (cmake --build {build} --target frame_bench)")
    env = dict(os.environ, LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "2"), LIBGL_ALWAYS_SOFTWARE="1", GALLIUM_DRIVER="llvmpipe")
    # Drawn whole every frame, as the browser build draws them.
    command = [bench, "--scene", "GamePlay", "--level", "1", "--draw-whole"]
    if not env.get("DISPLAY"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", *command]
    output = subprocess.run(command, env=env, check=True, capture_output=True, text=True).stdout
    found = re.search(r"^frame_median_ms ([\d.]+)$", output, re.MULTILINE)
    if not found:
        raise SystemExit(f"frame_bench printed no frame_median_ms:\n{output}")
    return {"desktop_frame_median_ms": float(found.group(1))}


def launch_ms(server_url, query, line, launches):
    """Median milliseconds from navigating to `query` until the log shows `line`."""
    times = []
    for _ in range(launches):
        with Chromium(width=1280, height=720) as browser:
            page = browser.page
            start = time.monotonic()
            page.call("Page.navigate", url=server_url + "index.html" + query)
            page.wait_for_log(line, 120)
            times.append((time.monotonic() - start) * 1000)
    return statistics.median(times)


def sizes(web_dir):
    raw = compressed = 0
    for folder, _, files in os.walk(web_dir):
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            raw += len(data)
            compressed += len(gzip.compress(data, compresslevel=9))
    return {"page_raw_mb": raw / 1e6, "page_gzip_mb": compressed / 1e6}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--web-dir", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the desktop build folder")
    parser.add_argument("--seconds", type=float, default=10.0, help="how long level 1 is timed in the browser")
    parser.add_argument("--launches", type=int, default=3)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.web_dir, "index.html")):
        raise SystemExit(f"no built page in {args.web_dir} (--web-dir)")

    chromium = shutil.which("chromium") or "chromium"
    version = subprocess.run([chromium, "--version"], capture_output=True, text=True).stdout.strip()
    print(f"# 1280x720, level 1; {version} headless with SwiftShader; desktop under llvmpipe; "
          f"{len(os.sched_getaffinity(0))} cores")
    figures = {}
    figures.update(sizes(args.web_dir))
    with StaticServer(args.web_dir) as server:
        figures["launch_to_first_frame_ms"] = launch_ms(server.url, "?ad-fill=0", r"^first frame shown", args.launches)
        figures["launch_to_main_menu_ms"] = launch_ms(server.url, "?ad-fill=0", r"^scene MainMenu started", args.launches)
        figures["launch_into_main_menu_ms"] = launch_ms(
            server.url, "?ad-fill=0&scene=MainMenu", r"^first frame shown", args.launches
        )
        figures.update(web_frames(server.url, args.seconds))
    figures.update(desktop_frames(args.build))
    figures["web_to_desktop_frame_ratio"] = figures["web_frame_interval_median_ms"] / figures["desktop_frame_median_ms"]
    for name, value in figures.items():
        print(f"{name} {value:.3f}" if isinstance(value, float) else f"{name} {value}")


if __name__ == "__main__":
    main()
