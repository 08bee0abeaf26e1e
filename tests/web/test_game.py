"""The game's web build in a headless Chromium, as a player meets it.

PARKING_WEB_DIR names the folder of the built page (index.html, the game's .js,
.wasm and .data files). The page takes the game's options from its address
(`?level=1&script=tests/web/NAME.txt`); the scripts are those beside this
file, in the format of the game's --script. Every wait is in real time: the
game's frame loop runs on the browser's animation frames, and a script's times
are the game's clock, which runs behind the wall clock when frames are slow.
"""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from devtools import Chromium  # noqa: E402
from picture import read_png  # noqa: E402
from static_server import StaticServer  # noqa: E402

WEB_DIR = os.environ.get("PARKING_WEB_DIR", "")
# Software rendering on a few cores: a level's frame can take several times
# the 1/60 s a script's clock advances by each frame.
LEVEL_TIMEOUT = float(os.environ.get("PARKING_WEB_TIMEOUT", "240"))

# Where the HUD's controls are at 1280x720 (CSS pixels), as level 1 lays them out.
GAS = (1160, 578)
PLAY = (640, 610)
STEER_LEFT = (108, 612)

CAR_AT = re.compile(r"Player at \((-?[\d.]+), (-?[\d.]+), (-?[\d.]+)\) heading (-?[\d.]+)")


def unlocked_levels_in_indexeddb(page):
    """The store file's "unlockedLevels" as the browser keeps it, or None when it is not there.

    Read from IndexedDB itself, as Emscripten's IDBFS lays a mount out: one
    database named after the mount point, files by path in "FILE_DATA".
    """
    text = page.evaluate(
        """new Promise((resolve) => {
          const open = indexedDB.open('/persistent');
          open.onerror = () => resolve(null);
          open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(null); return; }
            const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/persistent/progress.store');
            get.onerror = () => resolve(null);
            get.onsuccess = () => resolve(get.result && get.result.contents
              ? new TextDecoder().decode(get.result.contents) : null);
          };
        })""",
        await_promise=True,
    )
    found = re.search(r"^unlockedLevels=(\d+)$", text or "", re.MULTILINE)
    return int(found.group(1)) if found else None


@unittest.skipUnless(WEB_DIR, "PARKING_WEB_DIR is not set")
class GamePageTest(unittest.TestCase):
    """Each test has a browser profile of its own: no progress carries over between tests."""

    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(os.path.join(WEB_DIR, "index.html")):
            raise FileNotFoundError(f"PARKING_WEB_DIR={WEB_DIR} holds no index.html: build the page first (tools/web.sh --build-only)")
        cls.server = StaticServer(WEB_DIR).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def setUp(self):
        self.browser = Chromium(width=1280, height=720).__enter__()
        self.addCleanup(self.browser.__exit__, None, None, None)
        self.page = self.browser.page

    def open(self, query=""):
        self.page.navigate(self.server.url + "index.html" + (f"?{query}" if query else ""))

    def assert_no_page_errors(self):
        faults = [l for l in self.page.log if l.startswith("uncaught exception") or "Aborted(" in l]
        self.assertEqual(faults, [], self.page.log_tail())

    def test_the_page_loads_into_the_main_menu_and_takes_a_click(self):
        page = self.page
        self.open("ad-fill=0")
        page.wait_for_log("persistent storage loaded from IndexedDB", 60)
        page.wait_for_log(r"^first frame shown", 60)
        page.wait_for_log(r"^scene MainMenu started$", LEVEL_TIMEOUT)
        page.mouse("mousePressed", *PLAY)
        page.mouse("mouseReleased", *PLAY)
        page.wait_for_log(r"^scene LevelSelection started$", 60)
        self.assert_no_page_errors()

    def test_a_script_in_the_address_parks_in_level_1_and_the_progress_outlives_a_reload(self):
        page = self.page
        self.open("ad-fill=0&script=tests/web/launch-to-park.txt")
        page.wait_for_log(r"^GPM activeLevel: 1$", LEVEL_TIMEOUT)
        self.assertIn(unlocked_levels_in_indexeddb(page), (None, 1), "a fresh profile has level 2 locked")
        page.wait_for_log(r"^Level Complete$", LEVEL_TIMEOUT)
        self.assert_no_page_errors()
        page.wait_for(lambda: unlocked_levels_in_indexeddb(page) == 2, 'IndexedDB holding "unlockedLevels" 2', 30)

        # The page loaded again in the same profile: the game reads the store back,
        # and level 2, locked in a fresh profile, opens.
        self.open("ad-fill=0&script=tests/web/open-level-2.txt")
        page.wait_for_log(r"^GPM activeLevel: 2$", LEVEL_TIMEOUT)
        self.assert_no_page_errors()

    def probe(self, at):
        """Where the car stood at the game's clock `at`, from the script's probe line: (x, z, heading)."""
        line = self.page.wait_for_log(rf"^probe at {at:g} s: Player at", LEVEL_TIMEOUT)
        x, _, z, heading = (float(v) for v in CAR_AT.search(line).groups())
        return x, z, heading

    def test_two_fingers_hold_gas_and_steer_at_once_and_the_level_is_drawn(self):
        page = self.page
        self.open("level=1&ad-fill=0&script=tests/web/touch-probes.txt")
        start = self.probe(7)

        shot = page.screenshot()
        if os.environ.get("PARKING_WEB_SCREENSHOT"):
            with open(os.environ["PARKING_WEB_SCREENSHOT"], "wb") as f:
                f.write(shot)

        # One finger holds the left steer button: the wheels turn, the car stands.
        page.touch("touchStart", [(1, *STEER_LEFT)])
        steered = self.probe(8)
        # A second finger holds GAS while the first stays down: the car drives
        # off on a curve to the left. Were the two one pointer, GAS would take it
        # from the steer button and the car would go straight.
        page.touch("touchStart", [(1, *STEER_LEFT), (2, *GAS)])
        driven = self.probe(9.5)
        page.touch("touchEnd", [(1, *STEER_LEFT), (2, *GAS)])
        self.assert_no_page_errors()

        def moved(a, b):
            return ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5

        self.assertLess(moved(start, steered), 0.2, "steering alone does not drive")
        self.assertGreater(moved(steered, driven), 1.0, "GAS drives the car")
        self.assertLess(driven[2] - steered[2], -15.0, "the steer button, still held, turns it left")

        # The level as drawn when the car stood at its start.
        picture = read_png(shot)
        self.assertEqual((picture.width, picture.height), (1280, 720))
        self.assertGreater(picture.distinct_colours(), 40, "not blank")
        sky = picture.share(0, 0, 1280, 30, lambda r, g, b: b > r + 20 and b > 150)
        lot = picture.share(0, 330, 1280, 480, lambda r, g, b: abs(r - g) < 30 and abs(g - b) < 30 and 30 < r < 200)
        self.assertGreater(sky, 0.3, "sky at the top")
        self.assertGreater(lot, 0.6, "the grey lot below")


if __name__ == "__main__":
    unittest.main()
