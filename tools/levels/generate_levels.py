#!/usr/bin/env python3
"""Writes the generated levels of the gameplay scene and the routes that drive them.

The levels listed in HAND_MADE_ROUTES (1 to 5) are written by hand
(Assets/Levels/Level01.json ...) and left alone. This tool writes every other
level up to 60 from three layouts that get harder with the level
number: a straight run into a bay row, and a right or a left turn into a bay
row at the end of a walled lane. On the way lie cone gates (a passage on one
side of the lane), sliding barriers and boom gates; the lane narrows as the
levels go on. Every layout is built so that the car of the gameplay scene
(1.7 m wide, about 4 m turning radius) fits through with room to spare.

It also writes tests/e2e/LevelRoutes.json: for every level, hand-made ones
included, the points a driver follows from the start into the spot, and
where to wait for a moving obstacle. The end-to-end tests drive each level
along it, so a layout that cannot be driven fails a test.

Run from anywhere: python3 tools/levels/generate_levels.py
The output depends only on this file; run it again after changing it and
commit what it writes.
"""

import json
import math
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVELS = ROOT / "Assets" / "Levels"
ROUTES = ROOT / "tests" / "e2e" / "LevelRoutes.json"

LAST_LEVEL = 60
# Difficulty runs from 0 at this level to 1 at the last one.
FIRST_GENERATED = 6
BAY_WIDTH = 2.8
BAY_HALF_LENGTH = 2.75
PARKED_COLOURS = ["blue", "silver", "red"]
# Where the first obstacle of a lane stands and the room each one takes along it.
FIRST_OBSTACLE_Z = 11.0
OBSTACLE_SPACING = 10.0

# Open windows of the moving obstacles, in seconds of their clip (see the
# prefabs in Assets/Levels/Props): when a car on the lane's centre line can pass.
BOOM_PERIOD = 7.0
BOOM_OPEN = (2.9, 6.1)
SLIDER_PERIOD = 7.8
SLIDER_OPEN_AT_CENTRE = (3.7, 6.5)


def r(value):
    return round(value, 2)


class Level:
    """One level group: its objects and the route through it."""

    def __init__(self, number):
        self.number = number
        self.name = "Level%02d" % number
        self.children = [{"name": "Start", "position": [0, 0.55, 0]}]
        self.route = [[0.0, 0.0]]
        self.holds = []
        self.counts = {}

    def add(self, prefab, x, z, yaw=0.0, length=None):
        base = prefab.split("_")[0]
        self.counts[base] = self.counts.get(base, 0) + 1
        entry = {"include": "Levels/Props/" + prefab, "name": "%s%d" % (base, self.counts[base]),
                 "position": [r(x), 0, r(z)]}
        if yaw:
            entry["rotation"] = [0, r(yaw), 0]
        if length is not None:
            entry["scale"] = [r(length), 1, 1]
        self.children.append(entry)
        return self.name + "/" + entry["name"]

    def wall(self, x0, z0, x1, z1):
        """A wall from one point to another along x or along z."""
        length = math.hypot(x1 - x0, z1 - z0)
        if length < 0.5:
            return
        yaw = 90 if abs(z1 - z0) > abs(x1 - x0) else 0
        self.add("Wall", (x0 + x1) / 2, (z0 + z1) / 2, yaw, length)

    def cone_line(self, x0, z0, x1, z1, spacing=3.0):
        steps = max(1, int(math.hypot(x1 - x0, z1 - z0) / spacing))
        for i in range(steps + 1):
            t = i / steps
            self.add("Cone", x0 + (x1 - x0) * t, z0 + (z1 - z0) * t)

    def point(self, x, z):
        if self.route[-1] != [r(x), r(z)]:
            self.route.append([r(x), r(z)])

    def hold(self, obstacle, kind):
        period, window = (BOOM_PERIOD, BOOM_OPEN) if kind == "boom" else (SLIDER_PERIOD, SLIDER_OPEN_AT_CENTRE)
        self.holds.append({"point": len(self.route) - 1, "animator": obstacle, "period": period,
                           "openFrom": window[0], "openTo": window[1]})

    def bay_row(self, x, z, yaw, rng, flank):
        """The spot at (x, z) facing `yaw`, parked cars beside it, a wall behind."""
        self.add("ParkingSpot", x, z, yaw)
        side = (math.cos(math.radians(yaw)), -math.sin(math.radians(yaw)))  # the row's direction
        ahead = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
        for k in range(1, flank + 1):
            for sign in (-1, 1):
                bx, bz = x + sign * k * BAY_WIDTH * side[0], z + sign * k * BAY_WIDTH * side[1]
                self.add("Bay", bx, bz, yaw)
                if k == 1 or rng.random() < 0.6:
                    self.add("ParkedCar_" + rng.choice(PARKED_COLOURS), bx, bz, yaw)
        half = (flank + 0.5) * BAY_WIDTH
        back = (x + ahead[0] * 4.0, z + ahead[1] * 4.0)
        self.wall(back[0] - side[0] * half, back[1] - side[1] * half, back[0] + side[0] * half, back[1] + side[1] * half)

    def write(self):
        group = {"name": self.name, "active": False, "children": self.children}
        lines = ",\n  ".join(json.dumps(c, separators=(", ", ": ")) for c in self.children)
        text = '{"name": "%s", "active": false,\n "children": [\n  %s\n ]}\n' % (self.name, lines)
        assert json.loads(text) == group
        (LEVELS / (self.name + ".json")).write_text(text)

    def route_entry(self):
        return {"level": self.number, "points": self.route, "holds": self.holds}


def difficulty(n):
    return max(0.0, (n - FIRST_GENERATED) / (LAST_LEVEL - FIRST_GENERATED))


def obstacles(level, rng):
    """What lies on the approach, in order: cone gates and moving obstacles."""
    d = difficulty(level.number)
    gates = min(3, int(d * 4 + rng.random()))
    movers = 0 if level.number < 8 else (1 if d < 0.5 else 2)
    kinds = ["gate"] * gates + ["mover"] * movers
    rng.shuffle(kinds)
    return kinds


def approach(level, rng, half_width, kinds):
    """Places `kinds` along the lane from FIRST_OBSTACLE_Z; returns where the last one ends."""
    d = difficulty(level.number)
    passage = 3.4 - 0.8 * d
    side = rng.choice((-1, 1))
    z = FIRST_OBSTACLE_Z - OBSTACLE_SPACING
    for i, kind in enumerate(kinds):
        z += OBSTACLE_SPACING
        if kind == "gate":
            # Cones from the wall to the passage, which alternates sides.
            centre = side * (half_width - passage / 2 - 0.2)
            inner = centre - side * passage / 2
            wall_end = -side * half_width
            level.cone_line(wall_end + side * 0.4, z, inner - side * 0.35, z, 1.1)
            level.point(centre * 0.8, z - 3.5)
            level.point(centre, z)
            level.point(centre * 0.8, z + 3.5)
            side = -side
        else:
            kind = "boom" if (level.number + i) % 2 == 0 else "slider"
            prefab = "BoomGate" if kind == "boom" else "SlidingBarrier"
            level.point(0, z - 5.5)
            obstacle = level.add(prefab, 0, z)
            level.hold(obstacle, kind)
            level.point(0, z + 4.0)
    return z if kinds else 0.0


def straight(level, rng):
    d = difficulty(level.number)
    half_width = 3.8 - 1.0 * d
    kinds = obstacles(level, rng)
    offset = rng.choice((-1, 0, 1)) * BAY_WIDTH if level.number % 2 == 0 else 0.0
    last = approach(level, rng, half_width, kinds)
    lane_end = max(last + 6.0, rng.uniform(12, 16) + 10 * d)
    length = lane_end + BAY_HALF_LENGTH + (8.0 if offset else 1.5)
    level.wall(-half_width, -3, -half_width, lane_end)
    level.wall(half_width, -3, half_width, lane_end)
    level.point(0, lane_end - 1.0)
    level.point(offset, length - BAY_HALF_LENGTH - 2.5)
    level.point(offset, length + 3.0)
    level.bay_row(offset, length, 0, rng, 2 if d > 0.4 else 1)


def turn(level, rng, sign):
    """A lane north, then a turn towards `sign` (1 right, -1 left) into a bay row."""
    d = difficulty(level.number)
    half_width = 3.8 - 0.8 * d
    radius = 5.0
    kinds = obstacles(level, rng)
    last = approach(level, rng, half_width, kinds)
    corner = max(last + 7.0 + radius, rng.uniform(18, 22) + 8 * d)
    across = rng.uniform(11, 13)
    far_wall = corner + 6.0
    level.wall(-sign * half_width, -3, -sign * half_width, far_wall)
    level.wall(-sign * half_width, far_wall, sign * (across + 4.0), far_wall)
    level.wall(sign * half_width, -3, sign * half_width, corner - 6.5)
    level.wall(sign * half_width, corner - 6.5, sign * (across + 4.0), corner - 6.5)
    level.point(0, corner - radius - 1.0)
    for step in range(1, 4):
        a = math.radians(22.5 * step)
        level.point(sign * radius * (1 - math.cos(a)), corner - radius + radius * math.sin(a))
    level.point(sign * (across - BAY_HALF_LENGTH - 2.0), corner)
    level.point(sign * (across + 3.0), corner)
    level.bay_row(sign * across, corner, 90 * sign, rng, 1)


# Levels played by night: their group carries an environment of its own,
# written last so the rest of the file reads as by day.
NIGHT_LEVELS = {50}


def build(n):
    rng = random.Random(1000 + n)
    level = Level(n)
    layout = n % 3
    if layout == 0:
        straight(level, rng)
    else:
        turn(level, rng, 1 if layout == 1 else -1)
    if n in NIGHT_LEVELS:
        level.children.append({"name": "Night", "components": [{"type": "Environment", "timeOfDay": "night"}]})
    return level


# The routes of the hand-made levels: keep them in step with their files. A
# level listed here is not generated.
HAND_MADE_ROUTES = [
    {"level": 1, "points": [[0, 0], [0, 17]], "holds": []},
    {"level": 2, "points": [[0, 0], [0, 4], [2.8, 9], [5.6, 13], [5.6, 21]], "holds": []},
    {"level": 3, "points": [[0, 0], [0, 12], [1.46, 15.46], [5, 17.8], [14, 18]], "holds": []},
    {"level": 4, "points": [[0, 0], [0, 7.5], [0, 17], [0, 34]],
     "holds": [{"point": 1, "animator": "Level04/Gate", "period": BOOM_PERIOD,
                "openFrom": BOOM_OPEN[0], "openTo": BOOM_OPEN[1]}]},
    {"level": 5, "points": [[0, 0], [1.0, 2.5], [1.5, 5], [1.5, 8.5], [-1.5, 12.5], [-1.5, 15.5], [0, 18.5], [0, 27.5],
                            [-0.38, 30.91], [-1.46, 32.54], [-3.09, 33.62], [-6, 34], [-14, 34]],
     "holds": [{"point": 6, "animator": "Level05/Slider", "period": SLIDER_PERIOD,
               "openFrom": SLIDER_OPEN_AT_CENTRE[0], "openTo": SLIDER_OPEN_AT_CENTRE[1]}]},
]


def main():
    routes = list(HAND_MADE_ROUTES)
    hand_made = {route["level"] for route in HAND_MADE_ROUTES}
    for n in range(1, LAST_LEVEL + 1):
        if n in hand_made:
            continue
        level = build(n)
        level.write()
        routes.append(level.route_entry())
    routes.sort(key=lambda route: route["level"])
    ROUTES.parent.mkdir(parents=True, exist_ok=True)
    body = ",\n  ".join(json.dumps(e, separators=(", ", ": ")) for e in routes)
    ROUTES.write_text('{"levels": [\n  %s\n]}\n' % body)
    print("wrote %d levels and %s" % (LAST_LEVEL - len(hand_made), ROUTES.relative_to(ROOT)))


if __name__ == "__main__":
    main()
