#!/usr/bin/env python3
"""Writes the generated levels of the gameplay scene and the routes that drive them.

The levels listed in HAND_MADE_ROUTES (1 to 5) are written by hand
(Assets/Levels/Level01.json ...) and left alone. This tool writes every other
level up to 60 from three layouts that get harder with the level
number: a straight run into a bay row, and a right or a left turn into a bay
row at the end of a walled lane. On the way lie cone gates (a passage on one
side of the lane), sliding barriers and boom gates; the lane narrows as the
levels go on. The angled-bay, reverse-bay and parallel-parking levels come
from bay_layouts.py. Every layout is built so that the car of the gameplay scene
(1.7 m wide, about 4 m turning radius) fits through with room to spare.
The parking decks with their ramps (garage_layouts.py) and the narrow
alleys (alley_layouts.py) are laid out by modules of their own; a moving
obstacle across a lane gets a pocket in the lane's walls wherever its reach
would run into them.

It also writes tests/e2e/LevelRoutes.json: for every level, hand-made ones
included, the points a driver follows from the start into the spot, and
where to wait for a moving obstacle. The end-to-end tests drive each level
along it, so a layout that cannot be driven fails a test.

Run from anywhere: python3 tools/levels/generate_levels.py
The output depends only on the files of this folder; run it again after changing it and
commit what it writes.
"""

import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import alley_layouts  # noqa: E402
import bay_layouts  # noqa: E402
import garage_layouts  # noqa: E402
import level_actors  # noqa: E402
import level_pieces  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
LEVELS = ROOT / "Assets" / "Levels"
ROUTES = ROOT / "tests" / "e2e" / "LevelRoutes.json"

LAST_LEVEL = 60
BUILT_IN_MISSIONS = 10
# Difficulty runs from 0 at this level to 1 at the last one.
FIRST_GENERATED = 6
BAY_WIDTH = 2.8
BAY_HALF_LENGTH = 2.75
# How far the cars beside a row's spot stand towards it in the levels before
# the missions, metres; later rows keep their bays' full width (their lanes
# and turns are hard enough for the longest vehicles).
NEIGHBOUR_LEAN = 0.2
# Less where the car turns into the row: the longest vehicles swing wide.
TURN_NEIGHBOUR_LEAN = 0.14
LAST_LEANING_LEVEL = 30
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


def neighbour_lean(number, turning):
    """How far the cars beside a bay row's spot stand towards it in level `number`."""
    if number > LAST_LEANING_LEVEL:
        return 0.0
    return TURN_NEIGHBOUR_LEAN if turning else NEIGHBOUR_LEAN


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
        self.mission = ""
        self.finish = None  # the log line that ends the drive, when not the spot's ("Level Complete" for a mission)
        self.hazards = []
        self.spot = None  # (x, z, yaw) of the parking spot
        self.traffic_count = 1
        # How the file was made, written on its first line: the tool, the
        # layout, the seed and the parameters a layout wants on record.
        self.history = {"tool": "tools/levels/generate_levels.py", "seed": 1000 + number}

    def add(self, prefab, x, z, yaw=0.0, length=None, **extra):
        base = prefab.split("_")[0]
        self.counts[base] = self.counts.get(base, 0) + 1
        entry = {"include": "Levels/Props/" + prefab, "name": "%s%d" % (base, self.counts[base]),
                 "position": [r(x), 0, r(z)]}
        if yaw:
            entry["rotation"] = [0, r(yaw), 0]
        if length is not None:
            entry["scale"] = [r(length), 1, 1]
        entry.update(extra)
        self.children.append(entry)
        return self.name + "/" + entry["name"]

    def piece(self, entry):
        """A piece written out in full (a cut-scene, a zone)."""
        self.children.append(entry)
        return self.name + "/" + entry["name"]

    def entry(self, path):
        name = path.split("/", 1)[1]
        return next(c for c in self.children if c.get("name") == name)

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

    def clear_hold(self, x, z):
        """Wait at the last route point until no traffic is near the crossing at (x, z)."""
        self.holds.append({"point": len(self.route) - 1, "clearAt": [r(x), r(z)],
                           "clearRadius": level_actors.CROSSING_CLEAR_RADIUS})

    def bay_row(self, x, z, yaw, rng, flank, lean=None):
        """The spot at (x, z) facing `yaw`, parked cars beside it, a wall behind.
        The cars either side of the spot stand `lean` metres towards it, as
        drivers do (by default `neighbour_lean`)."""
        self.add("ParkingSpot", x, z, yaw)
        self.spot = (x, z, yaw)
        side = (math.cos(math.radians(yaw)), -math.sin(math.radians(yaw)))  # the row's direction
        ahead = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
        if lean is None:
            lean = neighbour_lean(self.number, turning=False)
        for k in range(1, flank + 1):
            for sign in (-1, 1):
                bx, bz = x + sign * k * BAY_WIDTH * side[0], z + sign * k * BAY_WIDTH * side[1]
                self.add("Bay", bx, bz, yaw)
                if k == 1:
                    self.add("ParkedCar_" + rng.choice(PARKED_COLOURS), bx - sign * lean * side[0],
                             bz - sign * lean * side[1], yaw)
                elif rng.random() < 0.6:
                    self.add("ParkedCar_" + rng.choice(PARKED_COLOURS), bx, bz, yaw)
        half = (flank + 0.5) * BAY_WIDTH
        back = (x + ahead[0] * 4.0, z + ahead[1] * 4.0)
        self.wall(back[0] - side[0] * half, back[1] - side[1] * half, back[0] + side[0] * half, back[1] + side[1] * half)

    def write(self):
        # The mission text sits on the first line, apart from the pieces.
        # Levels up to BUILT_IN_MISSIONS have theirs in the mission dialog itself.
        components = []
        if self.mission and self.number > BUILT_IN_MISSIONS:
            components = [{"type": "MissionText", "gpm": "GameManager", "text": self.mission}]
        group = {"name": self.name, "active": False, "history": self.history}
        head = '{"name": "%s", "active": false, "history": %s' % (
            self.name, json.dumps(self.history, separators=(", ", ": ")))
        if components:
            group["components"] = components
            head += ', "components": ' + json.dumps(components, separators=(", ", ": "))
        group["children"] = self.children
        lines = ",\n  ".join(json.dumps(c, separators=(", ", ": ")) for c in self.children)
        text = '%s,\n "children": [\n  %s\n ]}\n' % (head, lines)
        assert json.loads(text) == group
        (LEVELS / (self.name + ".json")).write_text(text)

    def route_entry(self):
        entry = {"level": self.number, "points": self.route, "holds": self.holds}
        if self.finish:
            entry["finish"] = self.finish
        return entry


def hazard_phrase(level):
    """What the player meets on the way, for the mission text."""
    seen = []
    for hazard in level.hazards:
        if hazard not in seen:
            seen.append(hazard)
    if not seen:
        return ""
    words = {"the cone gates": "weaving through the cone gates", "the boom gate": "waiting for the boom gate to lift",
             "the sliding barrier": "timing the sliding barrier"}
    phrases = [words[h] for h in seen]
    return ", " + (phrases[0] if len(phrases) == 1 else ", ".join(phrases[:-1]) + " and " + phrases[-1]) + ","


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
            level.cone_line(wall_end + side * 0.6, z, inner - side * 0.35, z, 1.1)
            level.hazards.append("the cone gates")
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
            level.hazards.append("the boom gate" if kind == "boom" else "the sliding barrier")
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
    where = "middle bay" if not offset else ("bay right of the middle" if offset > 0 else "bay left of the middle")
    level.mission = level.mission or "Drive up the walled lane%s and park in the %s of the row at its end." % (
        hazard_phrase(level), where)


def turn(level, rng, sign):
    """A lane north, then a turn towards `sign` (1 right, -1 left) into a bay row."""
    d = difficulty(level.number)
    half_width = 3.8 - 0.8 * d
    radius = 5.0
    kinds = obstacles(level, rng)
    last = approach(level, rng, half_width, kinds)
    corner = max(last + 7.0 + radius, rng.uniform(18, 22) + 8 * d)
    across = rng.uniform(11, 13)
    turn_walls(level, sign, half_width, corner, across)
    turn_into_row(level, rng, sign, corner, across, radius)
    level.mission = level.mission or "Follow the lane%s turn %s at its end and park in the free bay between the cars." % (
        hazard_phrase(level) or ",", "right" if sign > 0 else "left")


def build(n):
    if n in MISSION_LEVELS:
        return build_mission(n)
    rng = random.Random(1000 + n)
    level = Level(n)
    layout = n % 3
    if bay_layouts.build(level, rng):
        pass
    elif garage_layouts.is_deck(n):
        garage_layouts.build_deck(level, rng)
    elif alley_layouts.is_alley(n):
        alley_layouts.build_alley(level, rng)
    elif level_actors.has_own_layout(n):
        level.history["layout"] = "actors"
        level_actors.build_own_layout(level, rng)
    elif layout == 0:
        level.history["layout"] = "straight"
        straight(level, rng)
    else:
        level.history["layout"] = "turn right" if layout == 1 else "turn left"
        turn(level, rng, 1 if layout == 1 else -1)
    level_pieces.make_room_for_movers(level)
    level_actors.decorate(level)
    return level


# ---------------------------------------------------------------------------
# Mission levels: route checkpoints, mines, cut-scenes and a no-entry zone.

MISSION_LANE_HALF_WIDTH = 3.4
CHECKPOINT_SPACING = 9.0
CHECKPOINT_OFFSET = 1.8
# Mines lie this far off the lane's centre line, the way past them this far on the other side.
MINE_OFFSET = 0.9
MINE_PASSING_OFFSET = 1.6
MINE_SPACING = 8.0
CUT_SCENE_CAMERA_DEPTH = 2


def box_trigger(size, centre_y, centre_z=0):
    return {"type": "BoxCollider", "isTrigger": True, "size": size, "center": [0, centre_y, centre_z]}


def destination(**fields):
    component = {"type": "DestinationPoint", "gpm": "GameManager"}
    component.update(fields)
    return component


def looking_at(eye, target):
    """Euler angles (pitch, yaw) of a camera at `eye` facing `target`."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [r(pitch), r(yaw % 360), 0]


def camera_track(shots):
    """Position and rotation keys of a camera from (time, eye, target) shots."""
    position = [[t] + [r(v) for v in eye] for t, eye, _ in shots]
    rotation = [[t] + looking_at(eye, target) for t, eye, target in shots]
    return [{"target": "Camera", "property": "position", "keys": position},
            {"target": "Camera", "property": "rotation", "keys": rotation}]


def cut_scene(level, name, position, props, tracks, events):
    """A cut-scene rig: props that stand in the level from the start, a
    camera that goes live with the clip, and the clip, which plays once when
    its animator's "rolling" turns true. Returns the rig's path."""
    rig = level.name + "/" + name
    clip_events = [{"time": 0, "target": rig + "/Camera:ActiveSwitch", "method": "activate"}] + events
    return level.piece({
        "name": name, "position": [r(v) for v in position],
        "components": [{"type": "Animator", "parameters": {"rolling": False}, "clips": [
            {"name": "rolling", "when": {"rolling": True}, "loop": False, "tracks": tracks,
             "events": clip_events}]}],
        "children": props + [{"name": "Camera", "active": False,
                              "components": [{"type": "Camera", "depth": CUT_SCENE_CAMERA_DEPTH,
                                              "fieldOfView": 55},
                                             {"type": "ActiveSwitch"}]}]})


# The yellow box a car stops on for a cut-scene: it reaches back from the
# stop's line, so a car pulled up short of the line (its nose by the
# people or props the scene plays with) is on it too.
STOP_BOX_DEPTH = 3.6
STOP_BOX_BEHIND_LINE = 2.8


def cut_scene_zone(level, name, x, z, rig, hint):
    """Where the player's car stops for a cut-scene: the car is held and the
    rig's clip starts. The zone's own DestinationPoint carries the steps;
    `hint` is the HUD's line for the step."""
    middle = STOP_BOX_DEPTH / 2 - STOP_BOX_BEHIND_LINE
    return level.piece({
        "name": name, "position": [r(x), 0, r(z)],
        "components": [box_trigger([3.0, 2.0, STOP_BOX_DEPTH], 1.0, r(middle)),
                       {"type": "TriggerBinding", "otherTag": "Player", "onEnter": [
                           {"target": "Player:Rigidbody", "method": "setKinematic", "arg": True},
                           {"target": rig + ":Animator", "method": "setTrue", "arg": "rolling"}]},
                       destination(),
                       {"type": "StepHint", "text": hint}],
        "children": [{"name": "Marking", "position": [0, 0.015, r(middle)], "scale": [2.8, 0.02, STOP_BOX_DEPTH],
                      "components": [{"type": "MeshRenderer", "materials": ["line_yellow"]}]}]})


def closing_cut_scene(level, kind, rig_at, props, tracks, stop_z, step, hint):
    """A cut-scene that ends the level: its clip calls the stop zone's `step`
    as it starts, and the drive of the level ends with the completion."""
    rig = cut_scene(level, kind + "Scene", rig_at, props, tracks, [])
    zone = cut_scene_zone(level, kind + "Stop", 0, stop_z, rig, hint)
    level.entry(rig)["components"][0]["clips"][0]["events"].append(
        {"time": 0, "target": zone + ":DestinationPoint", "method": step})
    level.finish = "DP Complete"


def solid(name, position, scale, material, mesh=None, rotation=None, children=None):
    piece = {"name": name, "position": [r(v) for v in position], "scale": [r(v) for v in scale],
             "components": [{"type": "MeshRenderer", "materials": [material]}]}
    if mesh:
        piece["components"][0]["mesh"] = mesh
    if rotation:
        piece["rotation"] = rotation
    if children:
        piece["children"] = children
    return piece


def lane_walls(level, half_width, lane_end):
    level.wall(-half_width, -3, -half_width, lane_end)
    level.wall(half_width, -3, half_width, lane_end)


def checkpoint_chain(level, gates, goal):
    """Checkpoints at (x, z, yaw), each showing the next when passed, the
    last showing `goal`; only the first stands at the start."""
    paths = []
    for i, (x, z, yaw) in enumerate(gates):
        # Only the middle of the gate counts, so driving past it does not.
        extra = {"components": [box_trigger([1.2, 2.6, 1.2], 1.3), destination()]}
        if i:
            extra["active"] = False
        paths.append(level.add("Checkpoint", x, z, yaw, **extra))
    for i, path in enumerate(paths):
        level.entry(path)["components"][1]["nextDestination"] = paths[i + 1] if i + 1 < len(paths) else goal
    level.entry(goal)["active"] = False
    return paths


def hidden_spot(level):
    return next(level.name + "/" + c["name"] for c in level.children if c.get("include", "").endswith("ParkingSpot"))


def weave(level, rng, first_z, count, spacing, offset):
    """Route points that swing from side to side down the lane; returns their (x, z)."""
    side = rng.choice((-1, 1))
    points = []
    for k in range(count):
        x, z = side * offset, first_z + k * spacing
        level.point(x, z)
        points.append((x, z))
        side = -side
    return points


def finish_straight(level, rng, lane_end, flank=1):
    length = lane_end + BAY_HALF_LENGTH + 1.5
    lane_walls(level, MISSION_LANE_HALF_WIDTH, lane_end)
    level.point(0, lane_end - 1.0)
    level.point(0, length - BAY_HALF_LENGTH - 2.5)
    level.point(0, length + 3.0)
    level.bay_row(0, length, 0, rng, flank)


def route_straight(level, rng, gates=4, mover=False, mines=False):
    """A weaving route of checkpoints down a lane, perhaps past a moving
    barrier or beside mines, to a spot that shows once the last is passed."""
    points = weave(level, rng, 8.0, gates, CHECKPOINT_SPACING, CHECKPOINT_OFFSET)
    z = points[-1][1]
    if mines:
        for x, mz in points:
            add_mine(level, -x / abs(x) * MINE_OFFSET, mz + 1.5)
    if mover:
        z += CHECKPOINT_SPACING
        level.point(0, z - 5.5)
        level.hold(level.add("SlidingBarrier", 0, z), "slider")
        level.point(0, z + 4.0)
    finish_straight(level, rng, z + 7.0)
    checkpoint_chain(level, [(x, pz, 0) for x, pz in points], hidden_spot(level))


def turn_walls(level, sign, half_width, corner, across):
    far_wall = corner + 6.0
    level.wall(-sign * half_width, -3, -sign * half_width, far_wall)
    level.wall(-sign * half_width, far_wall, sign * (across + 4.0), far_wall)
    level.wall(sign * half_width, -3, sign * half_width, corner - 6.5)
    level.wall(sign * half_width, corner - 6.5, sign * (across + 4.0), corner - 6.5)


def turn_into_row(level, rng, sign, corner, across, radius=5.0):
    level.point(0, corner - radius - 1.0)
    for step in range(1, 4):
        a = math.radians(22.5 * step)
        level.point(sign * radius * (1 - math.cos(a)), corner - radius + radius * math.sin(a))
    level.point(sign * (across - BAY_HALF_LENGTH - 2.0), corner)
    level.point(sign * (across + 3.0), corner)
    level.bay_row(sign * across, corner, 90 * sign, rng, 1, neighbour_lean(level.number, turning=True))


def route_turn(level, rng, sign):
    """Checkpoints down the lane and one more round the corner, then the spot."""
    points = weave(level, rng, 8.0, 2, CHECKPOINT_SPACING, CHECKPOINT_OFFSET)
    corner, across = 32.0, 12.0
    turn_walls(level, sign, MISSION_LANE_HALF_WIDTH, corner, across)
    turn_into_row(level, rng, sign, corner, across)
    gates = [(x, z, 0) for x, z in points] + [(sign * 6.0, corner, 90)]
    checkpoint_chain(level, gates, hidden_spot(level))


def add_mine(level, x, z):
    name = "Mine%d" % (level.counts.get("Mine", 0) + 1)
    return level.add("Mine", x, z, components=[box_trigger([1.3, 1.2, 1.3], 0.6),
                                                destination(explosion=level.name + "/" + name + "/Blast")])


def minefield(level, rng, mines=5, flank=1):
    """A lane sown with mines, each on the other side from the last; the way
    through swings between them."""
    side = rng.choice((-1, 1))
    z = 9.0
    for _ in range(mines):
        add_mine(level, side * MINE_OFFSET, z)
        level.point(-side * MINE_PASSING_OFFSET, z)
        side = -side
        z += MINE_SPACING
    finish_straight(level, rng, z + 2.0, flank)


def gutter_scene(level, rng):
    """The service car stops at a blocked drain; the grate comes off, the
    hose goes down, and the job (the level) is done."""
    approach(level, rng, MISSION_LANE_HALF_WIDTH, ["gate"])
    lane_end = FIRST_OBSTACLE_Z + 12.0
    stop_z = lane_end + 1.0
    lane_walls(level, MISSION_LANE_HALF_WIDTH, lane_end + 8.0)
    level.wall(-MISSION_LANE_HALF_WIDTH, lane_end + 8.0, MISSION_LANE_HALF_WIDTH, lane_end + 8.0)
    level.point(0, lane_end - 1.0)
    level.point(0, stop_z + 1.0)
    rig_at = (0.0, 0.0, stop_z + 4.0)
    props = [solid("Drain", [0, 0.01, 0], [1.4, 0.02, 1.0], "scorch"),
             solid("Grate", [0, 0.06, 0], [1.3, 0.08, 0.9], "metal"),
             # Kept out of sight underground until the scene lifts it above the drain.
             solid("Hose", [0, -3.0, 0], [0.22, 1.6, 0.22], "paint_yellow", "cylinder"),
             solid("Cone", [1.4, 0.4, -0.8], [0.35, 0.8, 0.35], "cone_orange", "cylinder")]
    tracks = camera_track([(0, (3.5, 2.6, -5.5), (0, 0.8, -3.0)), (2.5, (2.6, 1.8, -2.0), (0, 0.2, 0)),
                           (6, (1.4, 1.4, 1.6), (0, 0.0, 0))])
    tracks += [{"target": "Grate", "property": "position", "keys": [[0, 0, 0.06, 0], [1.0, 0, 0.06, 0],
                                                                     [1.6, 0, 0.35, 0], [2.4, 1.4, 0.06, 0.3]]},
               {"target": "Hose", "property": "position", "keys": [[0, 0, 3.2, 0], [2.6, 0, 3.2, 0], [4.6, 0, 0.4, 0]]}]
    closing_cut_scene(level, "Gutter", rig_at, props, tracks, stop_z, "startGutterScene",
                      "Stop on the yellow box by the drain")
    level.mission = ("The drain at the end of the street is blocked: weave through the cones and "
                     "stop the service car on the yellow box beside it.")


def gate_scene(level, rng):
    """The car drives up to the depot gate, which swings open for it."""
    approach(level, rng, MISSION_LANE_HALF_WIDTH, ["mover", "gate"])
    lane_end = FIRST_OBSTACLE_Z + OBSTACLE_SPACING + 10.0
    stop_z = lane_end
    gate_z = stop_z + 4.5
    lane_walls(level, MISSION_LANE_HALF_WIDTH, gate_z)
    level.point(0, lane_end - 2.0)
    level.point(0, stop_z + 1.0)
    half = MISSION_LANE_HALF_WIDTH
    leaf = lambda side: {"name": "Hinge" + side, "position": [(-half if side == "Left" else half), 0, 0],
                         "children": [solid("Leaf", [(half / 2 if side == "Left" else -half / 2), 1.1, 0],
                                            [half, 2.2, 0.12], "sign_blue")]}
    props = [leaf("Left"), leaf("Right"),
             solid("PillarLeft", [-half - 0.3, 1.4, 0], [0.5, 2.8, 0.5], "concrete"),
             solid("PillarRight", [half + 0.3, 1.4, 0], [0.5, 2.8, 0.5], "concrete"),
             solid("Lamp", [half + 0.3, 2.95, 0], [0.3, 0.3, 0.3], "warning_amber", "sphere")]
    tracks = camera_track([(0, (-4.5, 2.2, -9.0), (0, 1.2, -3.0)), (3.0, (-3.0, 2.6, -4.0), (0, 1.1, 0)),
                           (6, (0, 3.2, -8.0), (0, 0.8, 4.0))])
    tracks += [{"target": "HingeLeft", "property": "rotation", "keys": [[0, 0, 0, 0], [1.0, 0, 0, 0], [3.5, 0, -100, 0]]},
               {"target": "HingeRight", "property": "rotation", "keys": [[0, 0, 0, 0], [1.0, 0, 0, 0], [3.5, 0, 100, 0]]}]
    closing_cut_scene(level, "Gate", (0, 0, gate_z), props, tracks, stop_z, "startGateScene",
                      "Stop on the yellow box before the gate")
    level.mission = ("Bring the car to the depot gate at the end of the road: wait for the barrier, weave "
                     "through the cones and stop on the yellow box; the gate will open for you.")


def stretcher_scene(level, rng, sign):
    """An ambulance run: stop by the paramedics, the stretcher is loaded,
    then drive round the corner to the hospital bay."""
    # Far enough up the lane that the opening message has gone by the time the car stops.
    stop_z = 20.0
    corner, across = 40.0, 12.0
    turn_walls(level, sign, MISSION_LANE_HALF_WIDTH, corner, across)
    level.point(0, stop_z + 1.0)
    turn_into_row(level, rng, sign, corner, across)
    spot = hidden_spot(level)
    building_x = sign * (across + 10.0)
    level.piece(solid("Hospital", [building_x, 4.0, corner], [8.0, 8.0, 14.0], "paint_white", children=[
        solid("CrossUp", [-sign * 0.51, 0.2, 0], [0.02, 0.3, 0.08], "paint_red"),
        solid("CrossAcross", [-sign * 0.51, 0.2, 0], [0.02, 0.1, 0.24], "paint_red")]))
    # The patient sits up on the stretcher, legs along it; its scale undoes the stretcher's.
    sitting = {"type": "Animator", "clips": [{"name": "sit", "tracks": [
        {"target": level_actors.LIMBS + leg, "property": "rotation", "keys": [[0, -90, 0, 0]]}
        for leg in ("LeftUpperLeg", "RightUpperLeg")]}]}
    patient = level_actors.figure("Patient", [0, -6.667, -0.316], 0, [sitting], scale=(1 / 0.6, 1 / 0.12, 1 / 1.9),
                                  walks=False)
    props = [solid("Stretcher", [2.2, 0.45, 0], [0.6, 0.12, 1.9], "paint_white", children=[patient]),
             level_actors.figure("MedicFront", [2.2, 0, 1.3], 180),
             level_actors.figure("MedicBack", [2.2, 0, -1.3], 180)]
    tracks = camera_track([(0, (5.5, 2.4, 5.0), (1.0, 0.6, -1.0)), (3.5, (4.5, 1.8, 2.0), (0.5, 0.5, -2.0)),
                           (6.5, (3.0, 3.0, 6.0), (0, 0.5, -2.0))])
    path = [[0, 2.2, 0.45, 0], [1.2, 2.2, 0.45, 0], [3.2, 0.6, 0.45, -1.2], [4.6, 0.0, 0.6, -3.2]]
    tracks += [{"target": "Stretcher", "property": "position", "keys": path},
               {"target": "Stretcher", "property": "scale", "keys": [[0, 0.6, 0.12, 1.9], [4.6, 0.6, 0.12, 1.9],
                                                                      [5.4, 0.01, 0.01, 0.01]]},
               {"target": "MedicFront", "property": "position", "keys": [[0, 2.2, 0, 1.3], [1.2, 2.2, 0, 1.3],
                                                                        [3.2, 1.3, 0, 0.2], [4.6, 1.2, 0, -2.0],
                                                                        [6.5, 2.4, 0, -0.5]]},
               {"target": "MedicBack", "property": "position", "keys": [[0, 2.2, 0, -1.3], [1.2, 2.2, 0, -1.3],
                                                                       [3.2, 0.9, 0, -2.6], [4.6, 1.2, 0, -4.4],
                                                                       [6.5, 2.4, 0, -3.0]]}]
    rig_path = level.name + "/StretcherScene"
    zone = level.name + "/StretcherStop"
    events = [{"time": 0, "target": zone + ":DestinationPoint", "method": "startStretcherScene"},
              {"time": 6.5, "target": rig_path + "/Camera:ActiveSwitch", "method": "deactivate"},
              {"time": 6.5, "target": "Player:Rigidbody", "method": "setKinematic", "arg": False}]
    cut_scene(level, "StretcherScene", (0, 0, stop_z), props, tracks, events)
    cut_scene_zone(level, "StretcherStop", 0, stop_z, rig_path, "Stop on the yellow box by the paramedics")
    level.entry(zone)["components"][2]["nextDestination"] = spot
    level.entry(spot)["active"] = False
    level.entry(spot)["components"] = [{"type": "StepHint", "text": "Park in the bay by the hospital"}]
    level.mission = ("Ambulance call: pull up by the paramedics, stop on the yellow box and wait while they "
                     "load the patient.")


VAN_SPEED = 2.4
VAN_ARRIVAL_SECONDS = 55.0


def no_entry_level(level, rng, sign):
    """A turn into the bay row, and a side street where a delivery van heads
    for a zone it must not reach: park before it gets there."""
    turn(level, rng, sign)
    corner = level.route[-1][1]
    street_x = -sign * 9.0
    level.piece({"name": "NoEntry", "tag": "End", "position": [r(street_x), 0, r(corner)],
                 "components": [box_trigger([4.0, 2.0, 4.0], 1.0), destination()],
                 "children": [solid("Marking", [0, 0.02, 0], [4.0, 0.02, 4.0], "no_entry")]})
    level.piece(solid("Street", [street_x, 0.005, corner - 60.0], [5.0, 0.01, 130.0], "concrete"))
    van_z = corner - 3.0 - VAN_SPEED * VAN_ARRIVAL_SECONDS
    level.piece({"name": "DeliveryVan", "tag": "Enemy", "position": [r(street_x), 0.0, r(van_z)],
                 "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                {"type": "BoxCollider", "size": [2.0, 2.2, 4.6], "center": [0, 1.2, 0]},
                                {"type": "ConstantMotion", "velocity": [0, 0, VAN_SPEED]}],
                 "children": [solid("Body", [0, 1.3, -0.4], [2.0, 2.0, 3.6], "paint_white"),
                              solid("Cab", [0, 1.0, 1.75], [2.0, 1.4, 1.1], "paint_yellow"),
                              solid("Windscreen", [0, 1.45, 2.31], [1.7, 0.5, 0.02], "glass"),
                              solid("WheelFront", [0, 0.35, 1.5], [2.1, 0.7, 0.7], "tyre", "cylinder",
                                    [0, 0, 90]),
                              solid("WheelBack", [0, 0.35, -1.5], [2.1, 0.7, 0.7], "tyre", "cylinder",
                                    [0, 0, 90])]})
    level.mission = ("A delivery van is heading down the side street for the red zone: turn %s at the end of "
                     "the lane and park in your bay before it gets there!" % ("right" if sign > 0 else "left"))


MISSION_LEVELS = {
    31: lambda level, rng: route_straight(level, rng),
    32: lambda level, rng: minefield(level, rng, 4),
    33: lambda level, rng: route_turn(level, rng, 1),
    34: gutter_scene,
    35: lambda level, rng: minefield(level, rng, 5),
    36: lambda level, rng: route_straight(level, rng, 3, mover=True),
    37: gate_scene,
    38: lambda level, rng: minefield(level, rng, 6, 2),
    39: lambda level, rng: route_turn(level, rng, -1),
    40: lambda level, rng: route_straight(level, rng, 4, mines=True),
    41: lambda level, rng: stretcher_scene(level, rng, 1),
    42: lambda level, rng: route_straight(level, rng, 5),
    43: lambda level, rng: minefield(level, rng, 6),
    44: lambda level, rng: minefield(level, rng, 7, 2),
    45: lambda level, rng: no_entry_level(level, rng, -1),
}

MISSION_TEXTS = {
    31: "Pass through every blue checkpoint in turn; the parking bay shows up once you have passed the last one.",
    32: "Mines on the road! Steer round the blinking mines and park in the middle bay at the end.",
    33: "Follow the checkpoints down the lane and round the corner to the right; the bay appears after the last one.",
    35: "A longer minefield: keep clear of every mine on the way to the middle bay.",
    36: "Checkpoints, then the sliding barrier: pass every checkpoint, time the barrier and park in the bay that appears.",
    38: "Six mines and a busy bay row: weave between the mines and park in the middle bay without touching the cars.",
    39: "Follow the checkpoints down the lane and round the corner to the left; the bay appears after the last one.",
    40: "Checkpoints in a minefield: pass every checkpoint without driving over a mine, then park in the bay.",
    42: "Five checkpoints down a long lane: pass them all, then park in the bay that appears.",
    43: "Six mines, no room for mistakes: weave through them and park in the middle bay.",
    44: "The longest minefield: seven mines before the bay row, where cars wait on both sides.",
}


def build_mission(n):
    rng = random.Random(1000 + n)
    level = Level(n)
    level.history["layout"] = "mission"
    MISSION_LEVELS[n](level, rng)
    level_pieces.make_room_for_movers(level)
    if n in MISSION_TEXTS:
        level.mission = MISSION_TEXTS[n]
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


# Levels played by night: their group carries an environment of its own,
# written last so the rest of the file reads as by day, and a lamp behind
# the spot that lights it.
NIGHT_LEVELS = {50, 53, 58, 59, 60}


def light_the_spot(level):
    spot = next(c for c in level.children if c.get("include", "").endswith("ParkingSpot"))
    level_pieces.lamp_towards(level, level.spot, 5.2, spot["position"][1])
    level.children.append({"name": "Night", "components": [{"type": "Environment", "timeOfDay": "night"}]})


def main():
    routes = list(HAND_MADE_ROUTES)
    hand_made = {route["level"] for route in HAND_MADE_ROUTES}
    for n in range(1, LAST_LEVEL + 1):
        if n in hand_made:
            continue
        level = build(n)
        if n in NIGHT_LEVELS:
            light_the_spot(level)
        level.write()
        routes.append(level.route_entry())
    routes.sort(key=lambda route: route["level"])
    ROUTES.parent.mkdir(parents=True, exist_ok=True)
    body = ",\n  ".join(json.dumps(e, separators=(", ", ": ")) for e in routes)
    ROUTES.write_text('{"levels": [\n  %s\n]}\n' % body)
    print("wrote %d levels and %s" % (LAST_LEVEL - len(hand_made), ROUTES.relative_to(ROOT)))


if __name__ == "__main__":
    main()
