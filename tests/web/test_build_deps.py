"""The web libraries' cache folders follow their recipes (tools/web/build-deps.sh).

Each case edits a copy of the script and compares the folders it names
(--list builds nothing) with the unedited script's: a library whose build
commands changed, or which compiles against one that did, gets a new folder;
every other library keeps its own.
"""

import os
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "web", "build-deps.sh")
LIBRARIES = {"sdl2", "stb", "bullet", "sqlite3", "imgui", "nlohmann-json3-dev", "libglm-dev",
             "libcli11-dev", "libtinygltf-dev"}

# (what changes, text of the script, its replacement, the libraries rebuilt)
CASES = [
    ("a comment", "# SQLite's amalgamation", "# Reworded: SQLite's amalgamation", set()),
    ("a comment inside a builder", 'emar rcs "$3/lib/libsqlite3.a"',
     '# the archive\n  emar rcs "$3/lib/libsqlite3.a"', set()),
    ("one library's flag", "-DSQLITE_USE_URI=1", "-DSQLITE_USE_URI=0", {"sqlite3"}),
    ("a library others compile against", "-DSDL_TEST=OFF", "-DSDL_TEST=OFF -DSDL_RENDER=OFF",
     {"sdl2", "imgui"}),
    ("the stb objects' optimisation", 'emcc -O2 -I"$3/include/stb"', 'emcc -O1 -I"$3/include/stb"',
     {"stb", "imgui"}),
    ("a helper every builder may call", "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_BUILD_TYPE=MinSizeRel",
     LIBRARIES),
]


class RecipeKeyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        with open(SCRIPT) as f:
            cls.text = f.read()
        cls.original = cls.folders(cls.text)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    @classmethod
    def folders(cls, text):
        """Each library's cache folder name as a copy of the script with TEXT names it."""
        tree = tempfile.mkdtemp(dir=cls.scratch.name)
        script = os.path.join(tree, "tools", "web", "build-deps.sh")
        os.makedirs(os.path.dirname(script))
        with open(script, "w") as f:
            f.write(text)
        env = dict(os.environ, PARKING_WEB_DEPS_CACHE=os.path.join(tree, "cache"))
        listing = subprocess.run(["bash", script, "--list"], env=env, check=True,
                                 capture_output=True, text=True).stdout
        names = dict(line.split(" ", 1) for line in listing.splitlines())
        return {name: os.path.basename(folder) for name, folder in names.items()}

    def test_every_library_is_named_by_version_and_recipe(self):
        self.assertEqual(set(self.original), LIBRARIES)
        self.assertEqual(len(set(self.original.values())), len(LIBRARIES))
        for folder in self.original.values():
            self.assertRegex(folder, r"-[0-9a-f]{12}$")

    def test_the_unchanged_script_names_the_same_folders(self):
        self.assertEqual(self.folders(self.text), self.original)

    def test_a_changed_recipe_names_new_folders_for_what_it_builds(self):
        for change, old, new, rebuilt in CASES:
            with self.subTest(change):
                self.assertEqual(self.text.count(old), 1, f"the script no longer holds {old!r}")
                folders = self.folders(self.text.replace(old, new))
                changed = {name for name in LIBRARIES if folders[name] != self.original[name]}
                self.assertEqual(changed, rebuilt)


if __name__ == "__main__":
    unittest.main()
