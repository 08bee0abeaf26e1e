"""Pieces the garage and alley layouts share: raising what a layout placed
onto a deck, lamps that light a spot by night, buildings that line a lane,
and the offset lines of a lane's walls."""

import math


def r(value):
    return round(value, 2)


def corner_arc(level, corner, incoming, outgoing, radius):
    """Route points round a right-angle corner at `corner` (x, z) from heading
    `incoming` (a unit step along x or z) to `outgoing`, on an arc of
    `radius`: a metre before the arc, three points on it and its end."""
    (ax, az), (bx, bz) = incoming, outgoing
    x, z = corner
    centre = (x - ax * radius + bx * radius, z - az * radius + bz * radius)
    level.point(x - ax * (radius + 1.0), z - az * (radius + 1.0))
    for step in range(1, 4):
        a = math.radians(22.5 * step)
        # From the arc's centre: back along `outgoing`, round towards `incoming`.
        level.point(centre[0] - bx * radius * math.cos(a) + ax * radius * math.sin(a),
                    centre[1] - bz * radius * math.cos(a) + az * radius * math.sin(a))
    level.point(x + bx * radius, z + bz * radius)


def raise_from(level, first, height):
    """Lifts every piece placed since child `first` by `height`: what a
    helper of the ground level puts down, put on a deck instead."""
    for child in level.children[first:]:
        if "position" in child and child["name"] != "Start":
            child["position"][1] = r(child["position"][1] + height)


def placed(level, prefab, name, position, rotation=None, scale=None):
    """A prefab placed in full: a height, a pitch or a scale of its own."""
    entry = {"include": "Levels/Props/" + prefab, "name": name, "position": [r(v) for v in position]}
    if rotation:
        entry["rotation"] = [r(v) for v in rotation]
    if scale:
        entry["scale"] = [r(v) for v in scale]
    return level.piece(entry)


def next_name(level, base):
    level.counts[base] = level.counts.get(base, 0) + 1
    return "%s%d" % (base, level.counts[base])


# Where the lamp prefab's head sits from its foot, along its own +z.
LAMP_HEAD_HEIGHT = 4.85
LAMP_HEAD_REACH = 1.2


def spot_lamp(level, x, y, z, yaw):
    """A lamp post at (x, y, z) whose head reaches towards `yaw`, and the
    light of its head: what lights a spot by night."""
    name = next_name(level, "SpotLamp")
    placed(level, "LampPost", name, (x, y, z), (0, yaw, 0))
    a = math.radians(yaw)
    head = (x + math.sin(a) * LAMP_HEAD_REACH, y + LAMP_HEAD_HEIGHT - 0.2, z + math.cos(a) * LAMP_HEAD_REACH)
    level.piece({"name": name + "Light", "position": [r(v) for v in head], "components": [
        {"type": "Light", "kind": "point", "colour": [1.0, 0.86, 0.62], "intensity": 3.5, "range": 14.0}]})


def lamp_towards(level, spot, back, height=0.0):
    """A lamp `back` metres behind the spot (x, z, yaw), reaching over it."""
    x, z, yaw = spot
    a = math.radians(yaw)
    spot_lamp(level, x + math.sin(a) * back, height, z + math.cos(a) * back, yaw + 180)


# Low buildings (under the follow camera's height, so it never looks out
# of a roof at a corner): model, footprint width and depth, height scale,
# and the model's own height. Each is solid over its footprint (its canopy
# over the lane left out), so that the cameras stay out of it.
BUILDINGS = [("Models/props/garage", 8.0, 6.0, 1.1, 3.5), ("Models/props/shop", 12.0, 8.0, 0.62, 5.0),
             ("Models/props/garage", 8.0, 6.0, 0.95, 3.5)]


def overlaps(a, b, slack=0.05):
    return a[0] < b[2] - slack and b[0] < a[2] - slack and a[1] < b[3] - slack and b[1] < a[3] - slack


def line_with_buildings(level, segments, keep_clear, rng):
    """Buildings along the outer side of each wall segment (x0, z0, x1, z1,
    outward), their fronts to the lane; none where a rectangle of
    `keep_clear` (x0, z0, x1, z1) or an earlier building stands."""
    taken = list(keep_clear)
    for x0, z0, x1, z1, (ox, oz) in segments:
        length = math.hypot(x1 - x0, z1 - z0)
        ux, uz = (x1 - x0) / length, (z1 - z0) / length
        along = 0.5
        while along < length - 3.0:
            model, width, depth, tall, height = BUILDINGS[rng.randrange(len(BUILDINGS))]
            # The widest of the model's own width, or narrower ones, that fits here.
            for wide in (min(width, length - along), 5.0, 3.0):
                footprint = building_footprint(x0 + ux * along, z0 + uz * along, (ux, uz), (ox, oz), wide, depth)
                if wide <= length - along and not any(overlaps(footprint, t) for t in taken):
                    break
            else:
                along += 1.0
                continue
            taken.append(footprint)
            cx, cz = (footprint[0] + footprint[2]) / 2, (footprint[1] + footprint[3]) / 2
            # The model's front faces its +z: turn it to face the lane.
            yaw = math.degrees(math.atan2(-ox, -oz))
            level.piece({"name": next_name(level, "Building"), "position": [r(cx), 0, r(cz)],
                         "rotation": [0, r(yaw), 0], "scale": [r(wide / (8.0 if "garage" in model else 12.0)), tall, 1],
                         "components": [{"type": "MeshRenderer", "model": model},
                                        {"type": "BoxCollider", "center": [0, height / 2, 0],
                                         "size": [8.0 if "garage" in model else 12.0, height, depth]}]})
            along += wide + 0.3


def building_footprint(x, z, along, outward, width, depth):
    """The rectangle (x0, z0, x1, z1) of a building from (x, z) `width` along
    a wall and `depth` out from it, 0.4 m off the wall."""
    (ux, uz), (ox, oz) = along, outward
    cx = x + ux * width / 2 + ox * (0.4 + depth / 2)
    cz = z + uz * width / 2 + oz * (0.4 + depth / 2)
    half_x = abs(ux) * width / 2 + abs(ox) * depth / 2
    half_z = abs(uz) * width / 2 + abs(oz) * depth / 2
    return (cx - half_x, cz - half_z, cx + half_x, cz + half_z)


# How far a moving obstacle reaches to each side of its centre, walls
# included (the wall's half thickness and a little room): a sliding
# barrier's panel ends 4.4 m out, a boom's post 3.6 m to its left and its
# arm 2.9 m to its right.
MOVER_ROOM = {"SlidingBarrier": (4.8, 4.8), "BoomGate": (4.0, 3.3)}
POCKET_HALF_LENGTH = 1.0


def make_room_for_movers(level):
    """Gives every moving obstacle across a lane along z a pocket in the lane's
    walls where it would run into them: the wall breaks off either side of it
    and steps out round its reach."""
    movers = [c for c in level.children if c.get("include", "").split("/")[-1] in MOVER_ROOM
              and not c.get("rotation")]
    for mover in movers:
        left, right = MOVER_ROOM[mover["include"].split("/")[-1]]
        mx, _, mz = mover["position"]
        for wall in [c for c in level.children if c.get("include") == "Levels/Props/Wall"]:
            if wall.get("rotation") != [0, 90, 0]:
                continue
            wx, _, wz = wall["position"]
            half = wall["scale"][0] / 2
            reach = left if wx < mx else right
            if abs(wx - mx) >= reach or not wz - half < mz < wz + half:
                continue
            level.children.remove(wall)
            out = mx + (reach if wx > mx else -reach)
            south, north = mz - POCKET_HALF_LENGTH, mz + POCKET_HALF_LENGTH
            level.wall(wx, wz - half, wx, south)
            level.wall(wx, north, wx, wz + half)
            level.wall(wx, south, out, south)
            level.wall(out, south, out, north)
            level.wall(wx, north, out, north)
