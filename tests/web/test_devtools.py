"""The DevTools client against a small page of known behaviour (fixture/index.html).

These run without the game's web build, so a fault of the client shows apart
from a fault of the game.
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from devtools import Chromium, DevToolsError  # noqa: E402
from picture import read_png  # noqa: E402
from static_server import StaticServer  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")


class DevToolsClientTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = StaticServer(FIXTURE).__enter__()
        cls.browser = Chromium().__enter__()
        cls.page = cls.browser.page

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def setUp(self):
        self.page.navigate(self.server.url + "index.html")
        self.page.wait_for_log("30 frames drawn", 20)

    def test_console_lines_and_a_webgl2_picture_come_back(self):
        self.assertIn("context WebGL 2.0", "\n".join(self.page.log))
        picture = read_png(self.page.screenshot())
        self.assertEqual((picture.width, picture.height), (1280, 720))
        self.assertGreater(picture.at(640, 100)[2], 200, "blue drawn in the top half")
        self.assertLess(abs(picture.at(640, 600)[0] - 128), 4, "grey drawn in the bottom half")

    def test_two_fingers_reach_the_page_apart(self):
        page = self.page
        page.touch("touchStart", [(1, 100, 600)])
        page.touch("touchStart", [(1, 100, 600), (2, 1100, 600)])
        page.touch("touchMove", [(1, 100, 600), (2, 1000, 610)])
        page.touch("touchEnd", [(1, 100, 600)])
        page.touch("touchEnd", [(2, 1000, 610)])
        expected = [
            "touchstart 1@100,600 down: 1",
            "touchstart 2@1100,600 down: 2",
            "touchmove 2@1000,610 down: 2",
            "touchend 1@100,600 down: 1",
            "touchend 2@1000,610 down: 0",
        ]
        page.wait_for(lambda: len([l for l in page.log if l.startswith("touch")]) >= 5, "five touch lines", 5)
        self.assertEqual([l for l in page.log if l.startswith("touch")], expected)

    def test_a_wait_that_times_out_says_what_it_awaited_and_what_the_page_logged(self):
        with self.assertRaises(DevToolsError) as raised:
            self.page.wait_for_log("a line never written", 0.5)
        message = str(raised.exception)
        self.assertIn("'a line never written'", message)
        self.assertIn("30 frames drawn", message)

    def test_a_wait_stops_at_an_exception_the_page_does_not_catch(self):
        self.page.evaluate("setTimeout(() => { throw new Error('the game fell over'); }, 10)")
        started = time.monotonic()
        with self.assertRaisesRegex(DevToolsError, "threw while waiting for a log line.*the game fell over"):
            self.page.wait_for_log("a line never written", 30)
        self.assertLess(time.monotonic() - started, 5)

    def test_evaluate_returns_values_and_reports_exceptions(self):
        self.assertEqual(self.page.evaluate("[1 + 1, 'x']"), [2, "x"])
        self.assertEqual(self.page.evaluate("Promise.resolve(7)", await_promise=True), 7)
        with self.assertRaisesRegex(DevToolsError, "no_such_name"):
            self.page.evaluate("no_such_name.field")

    def test_a_reload_keeps_what_the_page_stored(self):
        before = self.page.wait_for_log("^visits before", 5)
        self.page.reload()
        after = self.page.wait_for_log("^visits before", 5)
        self.assertEqual(int(after.split()[-1]), int(before.split()[-1]) + 1)


class BrowserCleanUpTest(unittest.TestCase):
    def test_the_browser_and_its_profile_are_gone_after_a_failure_inside(self):
        with self.assertRaises(RuntimeError):
            with Chromium() as browser:
                pid, profile = browser.process.pid, browser.profile
                raise RuntimeError("a failing test")
        with self.assertRaises(ProcessLookupError):
            os.killpg(pid, 0)
        self.assertFalse(os.path.exists(profile))

    def test_a_browser_that_cannot_start_is_reported_with_its_output(self):
        with self.assertRaisesRegex(DevToolsError, "exited with status"):
            with Chromium(executable="/bin/false"):
                pass


if __name__ == "__main__":
    unittest.main()
