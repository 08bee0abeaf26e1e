"""Parking decks, for generate_levels.py: a lane to a ramp, up the ramp onto a
deck on pillars, a turn round the deck's pillars into a bay row up top.

The deck and the ramp are solid slabs the car drives on (not obstacles);
the walls round the deck's edges and along the ramp, the pillars and the
parked cars are. A covered deck has a roof high enough that the follow
camera (4 m over the car) stays under it.

Every grade here is one each of the seven vehicles climbs: the steepest,
15 %, is a change of 8.5 degrees at the ramp's foot and crest, which the
lowest car (0.16 m under its body, 2.6 m between its axles) and the longest
overhang (the pickup's 1.05 m) clear with room to spare.
"""

import math

from level_pieces import corner_arc, next_name, placed, r, raise_from
from traffic_squares import SQUARE_HALF, square_walls, traffic_square

RAMP_HALF_WIDTH = 2.3
RAMP_FOOT_Z = 8.0
# Where the ramp starts behind an entry barrier, and the lane's half width there.
ENTRY_BARRIER_RAMP_FOOT_Z = 20.0
BOOM_LANE_HALF_WIDTH = 4.0
SLAB = 0.3
WALL_HALF_THICKNESS = 0.2
# Room between the deck's floor and its roof: the follow camera rides 4.55 m
# over the floor behind the car.
HEADROOM = 5.5
TURN_RADIUS = 5.0
# Wider into a row, so a long car comes out of the turn straight enough for the bay.
ROW_TURN_RADIUS = 6.5
PILLAR_HALF = 0.32

# Level: (first turn towards: 1 right, -1 left; covered; a second turn into a row along the far edge).
DECKS = {12: (1, False, False), 25: (-1, True, False), 46: (-1, False, False), 51: (-1, True, True),
         56: (1, False, True), 59: (1, True, True)}
FINALE = 60
# Decks whose lane has a boom gate before the ramp.
ENTRY_BARRIERS = {46, 56}
# The finale's lane: a boom gate, then a traffic square, then the ramp.
FINALE_SQUARE_Z = 33.0
FINALE_RAMP_FOOT_Z = 49.0


def difficulty(n):
    return max(0.0, min(1.0, (n - 12) / (59 - 12)))


def ramp(level, z0, z1, height):
    """A ramp from the ground at z0 up to `height` at z1, walls along it."""
    length = z1 - z0
    slope = math.hypot(length, height)
    pitch = math.degrees(math.atan2(height, length))
    s, c = height / slope, length / slope
    placed(level, "Ramp", next_name(level, "Ramp"),
           (0, height / 2 - c * SLAB / 2, (z0 + z1) / 2 + s * SLAB / 2), (-pitch, 0, 0),
           (2 * RAMP_HALF_WIDTH, SLAB, slope))
    for side in (-1, 1):
        # A wall along z rolled about its own length, so it rises with the ramp.
        placed(level, "Wall", next_name(level, "Wall"),
               (side * (RAMP_HALF_WIDTH + WALL_HALF_THICKNESS), height / 2, (z0 + z1) / 2), (0, 90, -pitch),
               (slope, 1, 1))


def deck(level, x0, z0, x1, z1, height, covered):
    """The slab from (x0, z0) to (x1, z1) with its top at `height`, the
    columns under it and, when covered, the roof over it."""
    placed(level, "Deck", next_name(level, "Deck"), ((x0 + x1) / 2, height - SLAB / 2, (z0 + z1) / 2),
           scale=(x1 - x0, SLAB, z1 - z0))
    columns = max(2, int((x1 - x0) / 7.0) + 1)
    for i in range(columns):
        x = x0 + 0.5 + (x1 - x0 - 1.0) * i / (columns - 1)
        for z in (z0 + 0.5, z1 - 0.5):
            level.piece({"name": next_name(level, "Column"), "position": [r(x), r((height - SLAB) / 2), r(z)],
                         "scale": [0.5, r(height - SLAB), 0.5],
                         "components": [{"type": "MeshRenderer", "materials": ["concrete"]}]})
    if covered:
        placed(level, "Roof", next_name(level, "Roof"),
               ((x0 + x1) / 2, height + HEADROOM + SLAB / 2, (z0 + z1) / 2), scale=(x1 - x0, SLAB, z1 - z0))


# Parked cars (1.5 m high) fit under a deck whose slab is this high.
GROUND_FLOOR_CLEARANCE = 1.8
PARKED_COLOURS = ["blue", "silver", "red"]


def ground_floor(level, rng, x0, z0, x1, z1, height):
    """Under a deck high enough, the garage's ground floor: a row of bays
    along each of its long sides, most of them taken."""
    if height - SLAB < GROUND_FLOOR_CLEARANCE:
        return
    for z, yaw in ((z0 + 4.0, 180), (z1 - 4.0, 0)):
        x = x0 + 2.0
        while x < x1 - 2.0:
            level.add("Bay", x, z, yaw)
            if rng.random() < 0.7:
                level.add("ParkedCar_" + rng.choice(PARKED_COLOURS), x, z, yaw)
            x += 2.8


# An open deck's pillars stop at this part of a covered deck's height.
OPEN_PILLAR_SCALE = 0.45


def pillar(level, x, z, covered):
    placed(level, "Pillar", next_name(level, "Pillar"), (x, 0, z), scale=None if covered else (1, OPEN_PILLAR_SCALE, 1))


def edge_walls(level, sign, x_in, x_out, z0, z1, row):
    """Walls round the deck's edges, open where the ramp arrives and where
    the bay row's own wall closes the edge (`row`: "east" or "north" of the
    deck, from and to along that edge)."""
    side, row_from, row_to = row
    level.wall(x_in, z0, -sign * RAMP_HALF_WIDTH - sign * 0.4, z0)
    level.wall(sign * RAMP_HALF_WIDTH + sign * 0.4, z0, x_out, z0)
    level.wall(x_in, z0, x_in, z1)
    if side == "north":
        level.wall(x_in, z1, row_from, z1)
        level.wall(row_to, z1, x_out, z1)
        level.wall(x_out, z0, x_out, z1)
    else:
        level.wall(x_in, z1, x_out, z1)
        level.wall(x_out, z0, x_out, row_from)
        level.wall(x_out, row_to, x_out, z1)


def parking_deck(level, rng, sign, covered, finale=False, second_turn=False, entry_barrier=False):
    """A lane, a ramp up onto the deck, a turn round the pillars along the
    aisle and the spot in the bay row at its end; with `second_turn`, the
    row lies along the deck's far edge and the car turns again into it.
    With `entry_barrier` a boom gate guards the lane before the ramp. For the
    finale, a boom gate guards the lane, a traffic loop crosses it and a
    sliding barrier crosses the aisle."""
    d = difficulty(level.number)
    height = r(1.0 + 1.4 * d)
    grade = 0.10 + 0.05 * d
    ramp_foot = FINALE_RAMP_FOOT_Z if finale else (ENTRY_BARRIER_RAMP_FOOT_Z if entry_barrier else RAMP_FOOT_Z)
    ramp_top = r(ramp_foot + height / grade)
    corner = r(ramp_top + 8.0 + 4.0 * d)
    across = r(16.0 + 3.0 * d + (4.0 if finale else 0.0))
    flank = 1 if d < 0.5 else 2
    row_half = (flank + 0.5) * 2.8
    gap = r(3.0 - 0.8 * d)
    if second_turn:
        # The row faces north beyond a longer aisle; the car turns into it 12 m before its mouth.
        across = r(across + 2.0)
        row_z = r(corner + ROW_TURN_RADIUS + 12.0 + 2.75)
        x_out = sign * (across + row_half + 1.0)
        z_top = r(row_z + 4.0)
        row = ("north", sign * across - sign * row_half, sign * across + sign * row_half)
        row_box = (sign * across - row_half, row_z - 2.75, sign * across + row_half, row_z + 4.0)
        # Clear of the front's swing out of the second turn.
        pillars_to = across - ROW_TURN_RADIUS - 3.0
    else:
        x_out = sign * (across + 4.0)
        z_top = r(corner + max(row_half, gap + 3.0) + 0.8)
        row = ("east", corner - row_half, corner + row_half)
        near, far = sign * (across - 2.75), sign * (across + 4.0)
        row_box = (min(near, far), corner - row_half, max(near, far), corner + row_half)
        pillars_to = across - 4.0 - (5.0 if finale else 0.0)
    x_in = -sign * 4.5
    level.history["parameters"] = {"deckHeight": height, "grade": r(grade), "rampLength": r(ramp_top - ramp_foot),
                                   "turn": "right" if sign > 0 else "left", "covered": covered,
                                   "pillarGap": gap, "bays": 2 * flank + 1, "turnsOnDeck": 2 if second_turn else 1,
                                   "entryBarrier": entry_barrier}

    if finale or entry_barrier:
        # Wide enough for the boom's post.
        lane = BOOM_LANE_HALF_WIDTH
        level.point(0, 6.5)
        level.hold(level.add("BoomGate", 0, 12.0), "boom")
        for side in (-1, 1):
            level.wall(side * lane, ramp_foot, side * (RAMP_HALF_WIDTH + 0.4), ramp_foot)
    if finale:
        # Through the traffic square to the ramp.
        square = (0.0, FINALE_SQUARE_Z)
        for x0, z0, x1, z1, _ in square_walls(square, lane):
            level.wall(x0, z0, x1, z1)
        traffic_square(level, rng, square)
        lane_ends = [(-3, FINALE_SQUARE_Z - SQUARE_HALF), (FINALE_SQUARE_Z + SQUARE_HALF, ramp_foot)]
    else:
        lane = lane if entry_barrier else RAMP_HALF_WIDTH + 0.6
        lane_ends = [(-3, ramp_foot)]
    for z0, z1 in lane_ends:
        level.wall(-lane, z0, -lane, z1)
        level.wall(lane, z0, lane, z1)
    level.point(0, ramp_foot - 1.0)
    level.point(0, ramp_top + 1.0)
    ramp(level, ramp_foot, ramp_top, height)
    deck(level, min(x_in, x_out) - 0.2, ramp_top, max(x_in, x_out) + 0.2, z_top, height, covered)
    ground_floor(level, rng, min(x_in, x_out), ramp_top, max(x_in, x_out), z_top, height)

    up_top = len(level.children)
    edge_walls(level, sign, x_in, x_out, ramp_top, z_top, row)
    corner_arc(level, (0, corner), (0, 1), (sign, 0), TURN_RADIUS)
    if finale:
        # Across the aisle: it slides along z, so the aisle is clear 4.6 m each side of it.
        slider_x = sign * (across - 7.5)
        level.point(slider_x - sign * 5.5, corner)
        level.hold(level.add("SlidingBarrier", slider_x, corner, 90), "slider")
    if second_turn:
        corner_arc(level, (sign * across, corner), (sign, 0), (0, 1), ROW_TURN_RADIUS)
        level.point(sign * across, row_z + 3.0)
    else:
        level.point(sign * (across - 2.75 - 2.5), corner)
        level.point(sign * (across + 3.0), corner)
    k = 0
    while TURN_RADIUS + 3.2 * k < pillars_to:
        x = sign * (TURN_RADIUS + 3.2 * k)
        pillar(level, x, corner - gap - PILLAR_HALF, covered)
        if k:
            pillar(level, x, corner + gap + PILLAR_HALF, covered)
        k += 1
    if covered:
        for x in (x_in + sign * 1.0, x_out - sign * 1.0):
            for z in (ramp_top + 1.0, z_top - 1.0):
                if not (row_box[0] - 0.8 < x < row_box[2] + 0.8 and row_box[1] - 0.8 < z < row_box[3] + 0.8):
                    pillar(level, x, z, covered)
    # The cars beside the spot close in with the levels: from about 65 cm
    # each side of the widest car to about 35.
    squeeze = r(0.2 + 0.3 * d)
    if second_turn:
        level.bay_row(sign * across, row_z, 0, rng, flank, squeeze)
    else:
        level.bay_row(sign * across, corner, 90 * sign, rng, flank, squeeze)
    raise_from(level, up_top, height)


PLACES = {False: "Drive up the ramp onto the parking deck", True: "Drive up the ramp into the covered garage"}
FINALE_MISSION = ("The last car park, by night: wait for the boom gate, cross the square between the circling "
                  "cars, drive up the ramp into the covered deck, time the sliding barrier on the aisle and park "
                  "in the free bay at the far end.")


def is_deck(n):
    return n in DECKS or n == FINALE


def build_deck(level, rng):
    n = level.number
    level.history["layout"] = "deck"
    if n == FINALE:
        parking_deck(level, rng, 1, True, finale=True)
        level.mission = FINALE_MISSION
        return
    sign, covered, second_turn = DECKS[n]
    entry_barrier = n in ENTRY_BARRIERS
    parking_deck(level, rng, sign, covered, second_turn=second_turn, entry_barrier=entry_barrier)
    turn, back = ("right", "left") if sign > 0 else ("left", "right")
    if entry_barrier:
        level.mission = "Wait for the boom gate to lift. " + PLACES[covered]
    else:
        level.mission = PLACES[covered]
    if second_turn:
        level.mission += ", turn %s along the aisle, then %s into the row at the far end and park in the free bay." % (
            turn, back)
    else:
        level.mission += ", turn %s round the pillars and park in the free bay between the cars." % turn
