"""The stored reference drives: where they live, the vehicle size classes
they are recorded with, and the summary file (tests/drives/drives.json) that
lists them (level, class, vehicle, seconds to park, end position)."""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DRIVES = ROOT / "tests" / "drives"
SUMMARY = DRIVES / "drives.json"
ROUTES = ROOT / "tests" / "e2e" / "LevelRoutes.json"
LEVEL_COUNT = 60
# Every drive is recorded and replayed with frames of this length.
FRAME_SECONDS = 1.0 / 60.0

sys.path.insert(0, str(ROOT / "tools" / "scenes"))
import vehicles  # noqa: E402

# Upper bounds of each class's car length in metres; the last takes the rest.
CLASS_LENGTHS = (("small", 4.5), ("medium", 4.9), ("large", float("inf")))


def vehicle_classes():
    """Each size class (by length) with its members and its representative:
    the biggest car of the class by footprint (length times width). Every car
    of every class is also driven through each level by the end-to-end tests;
    the stored drives keep one input per class."""
    classes = {}
    for number, name, _paint, length, width, *_ in vehicles.VEHICLES:
        cls = next(c for c, longest in CLASS_LENGTHS if length < longest)
        classes.setdefault(cls, []).append((length * width, number, name, length, width))
    result = {}
    for cls, _ in CLASS_LENGTHS:
        members = sorted(classes[cls], key=lambda m: m[1])
        _, number, name, length, width = max(members)
        result[cls] = {"vehicle": number, "name": name, "length": length, "width": width,
                       "members": [m[2] for m in members]}
    return result


def script_name(level, cls):
    return "Level%02d-%s.txt" % (level, cls)


def read_summary():
    if not SUMMARY.exists():
        return {"drives": []}
    return json.loads(SUMMARY.read_text())


def write_summary(summary):
    summary["drives"].sort(key=lambda d: (d["level"], [c for c, _ in CLASS_LENGTHS].index(d["class"])))
    lines = ",\n".join("  " + json.dumps(d) for d in summary["drives"])
    head = {k: v for k, v in summary.items() if k != "drives"}
    text = json.dumps(head, indent=1)[:-2] + ',\n "drives": [\n' + lines + "\n ]\n}\n"
    tmp = SUMMARY.with_suffix(".json.part")
    tmp.write_text(text)
    tmp.replace(SUMMARY)


def parse_levels(text):
    """'7', '1-5,9' or 'all' to a sorted list of level numbers."""
    if text == "all":
        return list(range(1, LEVEL_COUNT + 1))
    levels = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        levels.update(range(int(first), int(last or first) + 1))
    bad = [l for l in levels if not 1 <= l <= LEVEL_COUNT]
    if bad:
        raise ValueError("no level %d (levels are 1 to %d)" % (bad[0], LEVEL_COUNT))
    return sorted(levels)


def finish_lines():
    """Each level's log line that ends its drive (tests/e2e/LevelRoutes.json)."""
    routes = json.loads(ROUTES.read_text())["levels"]
    return {r["level"]: r.get("finish", "player triggered") for r in routes}
