"""Narrow alleys between low buildings, for generate_levels.py: walled lanes
that turn through right angles (a corner, a dog-leg, an S-bend), bins
against the walls, the spot at the dead end between bollards, and in some a
square where a traffic loop crosses the way.

An alley is a run of legs along x or z. Its walls are the centre line's
offset lines `half_width` to each side; the route rounds each corner on an
arc of radius half_width + 2.9 m, which keeps the longest car (5.3 m, the
pickup) as far from the inner corner as its front stays from the outer wall.
"""

import math

import level_actors
from level_pieces import corner_arc, line_with_buildings, next_name, r
from traffic_squares import SQUARE_HALF, square_walls, traffic_square

DIRECTIONS = {"N": (0, 1), "E": (1, 0), "W": (-1, 0)}
YAW = {"N": 0, "E": 90, "W": -90}
# The free length of each leg between its corners (the last: up to the spot);
# "square" marks the leg that crosses a traffic loop's square.
ALLEYS = {
    8: [("N", 10), ("E", 15)],
    13: [("N", 8), ("E", 4), ("N", 15)],
    19: [("N", 14), ("W", 3), ("N", 4), ("E", 3), ("N", 15)],
    30: [("N", 14), ("E", 4), ("N", 6), ("E", 15)],
    54: [("N", 44, "square"), ("E", 6), ("N", 15)],
    58: [("N", 8), ("W", 3), ("N", 44, "square"), ("E", 3), ("N", 15)],
}
START_Z = -3.0
BIN_SPACING = 7.0
SPOT_BACK = 4.0
CHAMFER = 1.6


def difficulty(n):
    return max(0.0, min(1.0, (n - 8) / (58 - 8)))


def is_alley(n):
    return n in ALLEYS


def turns_left(incoming, outgoing):
    """Whether the corner from leg direction `incoming` to `outgoing` turns left."""
    (ax, az), (bx, bz) = DIRECTIONS[incoming], DIRECTIONS[outgoing]
    return ax * bz - az * bx > 0


def left_of(direction):
    dx, dz = DIRECTIONS[direction]
    return (-dz, dx)


def centre_line(legs, radius):
    """The corners of the centre line, from the start to the dead end."""
    points = [(0.0, START_Z)]
    for i, leg in enumerate(legs):
        dx, dz = DIRECTIONS[leg[0]]
        before = radius if i else -START_Z
        after = radius if i + 1 < len(legs) else SPOT_BACK
        length = before + leg[1] + after
        x, z = points[-1]
        points.append((x + dx * length, z + dz * length))
    return points


def offset_line(points, legs, half_width, side):
    """The wall line `side` (1 left, -1 right) of the centre line, its
    corners on the inside of a turn cut off by CHAMFER metres each way, as
    builders cut a corner that traffic turns round."""
    out = []
    for i, (x, z) in enumerate(points):
        normals = [left_of(legs[j][0]) for j in (i - 1, i) if 0 <= j < len(legs)]
        vx = x + sum(n[0] for n in normals) * half_width * side
        vz = z + sum(n[1] for n in normals) * half_width * side
        if len(normals) == 2:
            (ax, az), (bx, bz) = DIRECTIONS[legs[i - 1][0]], DIRECTIONS[legs[i][0]]
            if (1 if turns_left(legs[i - 1][0], legs[i][0]) else -1) == side:
                out += [(vx - ax * CHAMFER, vz - az * CHAMFER), (vx + bx * CHAMFER, vz + bz * CHAMFER)]
                continue
        out.append((vx, vz))
    return out


def wall_segments(line, side):
    """The straight walls of a wall line, each with the way out of the lane,
    and its cut corners apart."""
    straight, chamfers = [], []
    for (x0, z0), (x1, z1) in zip(line, line[1:]):
        if abs(x1 - x0) > 1e-6 and abs(z1 - z0) > 1e-6:
            chamfers.append((x0, z0, x1, z1))
            continue
        length = math.hypot(x1 - x0, z1 - z0)
        ux, uz = (x1 - x0) / length, (z1 - z0) / length
        straight.append((x0, z0, x1, z1, (-uz * side, ux * side)))
    return straight, chamfers


def lane_walls(points, legs, half_width):
    """The straight walls along both sides of the centre line, and their cut corners."""
    walls, chamfers = [], []
    for side in (1, -1):
        straight, cut_corners = wall_segments(offset_line(points, legs, half_width, side), side)
        walls += straight
        chamfers += cut_corners
    return walls, chamfers


def cut(segment, box):
    """The parts of an axis-aligned segment outside the rectangle `box`."""
    (x0, z0, x1, z1, outward) = segment
    bx0, bz0, bx1, bz1 = box
    if x0 == x1 and bx0 < x0 < bx1:
        lo, hi = sorted((z0, z1))
        parts = [(lo, min(hi, bz0)), (max(lo, bz1), hi)]
        return [(x0, a, x0, b, outward) for a, b in parts if b - a > 0.5] if lo < bz1 and hi > bz0 else [segment]
    if z0 == z1 and bz0 < z0 < bz1:
        lo, hi = sorted((x0, x1))
        parts = [(lo, min(hi, bx0)), (max(lo, bx1), hi)]
        return [(a, z0, b, z0, outward) for a, b in parts if b - a > 0.5] if lo < bx1 and hi > bx0 else [segment]
    return [segment]


def bins_along(level, start, end, direction, half_width, side):
    """Bins against alternate walls along the straight from `start` to `end`."""
    dx, dz = DIRECTIONS[direction]
    lx, lz = left_of(direction)
    length = abs(end[0] - start[0]) + abs(end[1] - start[1])
    along = 3.0
    while along < length - 3.0:
        lateral = side * (half_width - 0.2 - 0.45)
        level.add("Bin", start[0] + dx * along + lx * lateral, start[1] + dz * along + lz * lateral, YAW[direction])
        side = -side
        along += BIN_SPACING
    return side


def dead_end(level, end, direction, half_width, clearance):
    """The spot at the end of the last leg, bollards close by its sides, the wall behind."""
    dx, dz = DIRECTIONS[direction]
    lx, lz = left_of(direction)
    spot = (end[0] - dx * SPOT_BACK, end[1] - dz * SPOT_BACK)
    level.add("ParkingSpot", spot[0], spot[1], YAW[direction])
    level.spot = (spot[0], spot[1], YAW[direction])
    # Bollards `clearance` off the widest car (1.96 m) centred in the bay.
    lateral = 0.98 + clearance + 0.1
    for along in (-0.9, 1.9):
        for side in (-1, 1):
            level.add("Bollard", spot[0] + dx * along + lx * side * lateral, spot[1] + dz * along + lz * side * lateral)
    level.point(spot[0] + dx * 3.0, spot[1] + dz * 3.0)


def alley(level, rng):
    n = level.number
    legs = ALLEYS[n]
    d = difficulty(n)
    half_width = r(3.3 - 0.45 * d)
    radius = r(half_width + 2.9)
    clearance = r(0.7 - 0.35 * d)
    points = centre_line(legs, radius)
    level.history["parameters"] = {"legs": [list(leg[:2]) for leg in legs], "halfWidth": half_width,
                                   "cornerRadius": radius, "spotClearance": clearance}

    keep_clear = []
    if level_actors.FIRST <= n <= level_actors.LAST:
        keep_clear.append((-11.0, -4.0, 11.0, 12.0))  # the roadside actors by the start
    walls, chamfers = lane_walls(points, legs, half_width)
    for i, leg in enumerate(legs):
        (x0, z0), (x1, z1) = points[i], points[i + 1]
        pad = half_width + 0.4
        keep_clear.append((min(x0, x1) - pad, min(z0, z1) - pad, max(x0, x1) + pad, max(z0, z1) + pad))

    bin_side = rng.choice((-1, 1))
    for i, leg in enumerate(legs):
        direction = leg[0]
        dx, dz = DIRECTIONS[direction]
        start, end = points[i], points[i + 1]
        if i:
            corner_arc(level, start, DIRECTIONS[legs[i - 1][0]], DIRECTIONS[direction], radius)
        free_from = (start[0] + dx * (radius if i else -START_Z), start[1] + dz * (radius if i else -START_Z))
        free_to = (end[0] - dx * (radius if i + 1 < len(legs) else SPOT_BACK + 6.0),
                   end[1] - dz * (radius if i + 1 < len(legs) else SPOT_BACK + 6.0))
        if len(leg) > 2:
            centre = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
            box = (centre[0] - SQUARE_HALF, centre[1] - SQUARE_HALF, centre[0] + SQUARE_HALF, centre[1] + SQUARE_HALF)
            walls = [part for w in walls for part in cut(w, box)] + square_walls(centre, half_width)
            bin_side = bins_along(level, free_from, (centre[0], centre[1] - SQUARE_HALF - 1.0), direction,
                                  half_width, bin_side)
            keep_clear.append(traffic_square(level, rng, centre))
            free_from = (centre[0], centre[1] + SQUARE_HALF + 1.0)
        bin_side = bins_along(level, free_from, free_to, direction, half_width, bin_side)
    for x0, z0, x1, z1, _ in walls:
        level.wall(x0, z0, x1, z1)
    for x0, z0, x1, z1 in chamfers:
        level.add("Wall", (x0 + x1) / 2, (z0 + z1) / 2, math.degrees(math.atan2(z0 - z1, x1 - x0)),
                  math.hypot(x1 - x0, z1 - z0))
    end, direction = points[-1], legs[-1][0]
    lx, lz = left_of(direction)
    level.wall(end[0] + lx * half_width, end[1] + lz * half_width, end[0] - lx * half_width, end[1] - lz * half_width)
    dead_end(level, end, direction, half_width, clearance)
    line_with_buildings(level, walls, keep_clear, rng)

    level.mission = mission(legs)


def turn_words(legs):
    """The way each corner between the legs turns ("right" or "left"), in order."""
    return ["left" if turns_left(a[0], b[0]) else "right" for a, b in zip(legs, legs[1:])]


def in_turn(words):
    return ", then ".join(words)


def mission(legs):
    """The opening message: the turns the alley takes, and the square's traffic."""
    square = next((i for i, leg in enumerate(legs) if len(leg) > 2), None)
    if square is None:
        return ("Wind through the narrow alley (%s), mind the bins and park between the bollards at its "
                "dead end." % in_turn(turn_words(legs)))
    before, after = turn_words(legs[:square + 1]), turn_words(legs[square:])
    way_in = "Turn %s into the square" % in_turn(before) if before else "Drive up the alley into the square"
    return ("%s, where the traffic circles: wait for a gap and cross, then turn %s down the alley to the bay "
            "between the bollards at its dead end." % (way_in, in_turn(after)))


def build_alley(level, rng):
    level.history["layout"] = "alley"
    alley(level, rng)
