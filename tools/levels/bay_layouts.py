"""Three kinds of level for generate_levels.py, each its own place:

- angled bays: a one-way aisle between two rows of bays set at 45 to 60
  degrees, every bay taken but one; the car turns into it nose first;
- reverse bays: a dead-end service yard with a row of bays against a wall;
  the car drives past the free bay and backs into it (the yard is too narrow
  to turn in nose first, and there is no way round);
- parallel parking: a street with kerbs, pavements and bollards, cars parked
  along the kerb; the car drives past the gap and reverses into it.

Inside each kind the levels get harder with their number: the cars beside
the free place leave less room, the way there is longer and, for the
reversing kinds, the yard or the gap is tighter. The room is set for the
largest of the player's vehicles (1.96 m wide, 5.3 m long).

Every layout leaves the first 12 m beside the start clear beyond 5 m of the
route, where the roadside actors of levels 16 to 30 stand.
"""

import math

ANGLED = "angled bays"
REVERSE = "reverse bay"
PARALLEL = "parallel parking"

LEVELS = {
    ANGLED: (7, 14, 21, 29, 47, 53),
    REVERSE: (9, 15, 23, 28, 49, 55),
    PARALLEL: (11, 17, 27, 48, 52, 57),
}

# Reversing, the driver steers the rear axle along the route; this far
# behind a car's centre is where the axle of the vehicles lies, near enough.
REAR_AXLE = 1.4
BAY_WIDTH = 2.8
BAY_LENGTH = 5.5
# Parked cars by their prefab, their length and their width in metres.
PARKED = [("ParkedCar_blue", 3.94, 1.74), ("ParkedCar_silver", 3.94, 1.74), ("ParkedCar_red", 3.94, 1.74),
          ("ParkedCar_white", 4.64, 1.80), ("ParkedCar_van", 5.04, 1.96)]
# The largest of the player's vehicles: half the widest one's width, and
# the longest one's wheelbase and overhangs.
HALF_WIDTH = 0.98
WHEELBASE = 3.2
FRONT_OVERHANG = 1.05
REAR_OVERHANG = 1.05
# The radius the rear axle backs round into a bay, and how far the body then
# reaches from the turn's centre (the front corner on the outside).
REVERSE_TURN_RADIUS = 5.0
FRONT_SWEEP = math.hypot(REVERSE_TURN_RADIUS + HALF_WIDTH, WHEELBASE + FRONT_OVERHANG)
# Where the layouts begin, past the roadside actors by the start.
FIRST_ROW_Z = 14.0


def r(value):
    return round(value, 2)


def kind_of(n):
    return next((kind for kind, levels in LEVELS.items() if n in levels), None)


def step(n):
    """0 for the first level of its kind, 1 for the last."""
    levels = LEVELS[kind_of(n)]
    return levels.index(n) / (len(levels) - 1)


def build(level, rng):
    """Writes the level's pieces, route and mission; True when the level is one of these kinds."""
    kind = kind_of(level.number)
    if not kind:
        return False
    level.history["layout"] = kind
    {ANGLED: angled_bays, REVERSE: reverse_bay, PARALLEL: parallel_parking}[kind](level, rng, step(level.number))
    return True


def along(origin, yaw, forward, right=0.0):
    """The point `forward` metres along `yaw` from `origin` and `right` metres to its right."""
    a = math.radians(yaw)
    return (origin[0] + forward * math.sin(a) + right * math.cos(a),
            origin[1] + forward * math.cos(a) - right * math.sin(a))


def arc(level, centre, radius, start_deg, end_deg, steps, reverse=False):
    """Route points on a circle round `centre`; angles are yaw-like (0 along +z, 90 along +x)."""
    for i in range(1, steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        point(level, centre[0] + radius * math.sin(a), centre[1] + radius * math.cos(a), reverse)


def point(level, x, z, reverse=False):
    """A route point the car reaches going forwards, or backwards when `reverse`."""
    entry = [r(x), r(z)] + (["reverse"] if reverse else [])
    if level.route[-1][:2] != entry[:2]:
        level.route.append(entry)


def parked_car(level, rng, x, z, yaw, longest=5.1):
    """A parked car no longer than `longest`; returns its length and width."""
    prefab, length, width = rng.choice([car for car in PARKED if car[1] <= longest])
    level.add(prefab, x, z, yaw)
    return length, width


def kerb(level, x, z0, z1, pavement_side):
    """A kerb along z from z0 to z1 at x, its pavement towards `pavement_side` (1: +x)."""
    level.add("Kerb", x, (z0 + z1) / 2, 90 * pavement_side, z1 - z0)


def entrance(level, half_width, length):
    """Kerbed lane from the start to the layout, pavements outside."""
    kerb(level, half_width, -3.0, length, 1)
    kerb(level, -half_width, -3.0, length, -1)


# ---------------------------------------------------------------------------
# Angled bays

ANGLED_TURN_RADIUS = 6.0


def angled_bays(level, rng, t):
    angle = 45 + 15 * t
    side = 1 if level.number % 2 else -1
    lean = 0.2 + 0.25 * t  # the cars beside the free bay park this far towards it
    free = 2 + round(3 * t)  # how many bays up the row the free one is
    count = free + 3
    pitch = BAY_WIDTH / math.sin(math.radians(angle))
    # The turn: from the aisle's centre line, an arc of ANGLED_TURN_RADIUS,
    # then straight along the bay's axis for the car's length.
    straight_in = 5.0 + 1.5 * t
    tangent = ANGLED_TURN_RADIUS * math.tan(math.radians(angle / 2))
    depth = (tangent + straight_in) * math.sin(math.radians(angle))  # bay centre from the aisle's line
    row_z0 = FIRST_ROW_Z + 4.0
    yaw = side * angle
    entrance(level, 3.4, row_z0 - 4.0)
    for i in range(count):
        for row in (1, -1):
            centre_z = row_z0 + i * pitch + (0 if row == side else pitch / 2)
            x = row * depth
            bay_yaw = row * angle
            if row == side and i == free:
                level.add("ParkingSpot", x, centre_z, bay_yaw)
                level.spot = (r(x), r(centre_z), r(bay_yaw))
                continue
            level.add("Bay", x, centre_z, bay_yaw)
            beside_free = row == side and abs(i - free) == 1
            if not beside_free and rng.random() > 0.6 + 0.35 * t:
                continue
            # Towards the free bay: a bay's right points down the row in the
            # right-hand row and up it in the left-hand one.
            shift = lean * (-1 if i < free else 1) * row if beside_free else 0.0
            cx, cz = along((x, centre_z), bay_yaw, 0.25, shift)
            parked_car(level, rng, cx, cz, bay_yaw, 4.7)
    top = row_z0 + count * pitch
    a = math.radians(angle)
    for row in (1, -1):
        back = row * (depth + BAY_LENGTH / 2 * math.sin(a) + BAY_WIDTH / 2 * math.cos(a) + 0.6)
        level.wall(back, row_z0 - 3.0, back, top + 2.0)
    level.wall(-back, top + 2.0, back, top + 2.0)
    spot_x, spot_z, _ = level.spot
    # Back along the bay's axis to where the turn ends, then to where it begins.
    end_x, end_z = along((spot_x, spot_z), yaw, -straight_in)
    start_z = end_z - ANGLED_TURN_RADIUS * math.sin(a)
    point(level, 0, start_z - 6.0)
    point(level, 0, start_z)
    centre = (side * ANGLED_TURN_RADIUS, start_z)
    arc(level, centre, ANGLED_TURN_RADIUS, -90 * side, -90 * side + angle * side, 4)
    for ahead in (2.0, straight_in, straight_in + 4.0):
        point(level, *along((end_x, end_z), yaw, ahead))
    level.history["parameters"] = {"angle": r(angle), "lean": r(lean), "freeBay": free + 1,
                                   "side": "right" if side > 0 else "left"}
    level.mission = ("Drive up the one-way aisle and turn into the free angled bay on the %s, "
                     "between the parked cars." % ("right" if side > 0 else "left"))


# ---------------------------------------------------------------------------
# Reverse bays


def reverse_bay(level, rng, t):
    narrowest = 5.8 - 0.2 * t  # from the bays' mouths to the yard's far wall
    lean = 0.2 + 0.2 * t
    free = 1 + round(3 * t)
    # Bays up to the dead end beyond the place where the car stops to back in.
    count = free + 1 + math.ceil((REVERSE_TURN_RADIUS + REAR_AXLE + 2.4) / BAY_WIDTH)
    mouth_x = 1.5  # the bays open at this x, on the right of the lane
    rows_z = FIRST_ROW_Z + 2.0
    entrance(level, 3.4, rows_z - 3.0)
    centre_x = mouth_x + BAY_LENGTH / 2
    above = None  # the car in the bay beyond the free one: its side's z, its end's x
    for i in range(count):
        z = rows_z + BAY_WIDTH * i
        if i == free:
            # Backed in: the spot's zone lies towards the wall, where the rear arrives.
            level.add("ParkingSpot", centre_x, z, 90)
            level.spot = (r(centre_x), r(z), 90)
            continue
        level.add("Bay", centre_x, z, 90)
        shift = lean if abs(i - free) == 1 else 0.0
        toward = 1 if i < free else -1
        if abs(i - free) == 1 or rng.random() < 0.5 + 0.4 * t:
            length, width = parked_car(level, rng, centre_x, z + toward * shift, 270 if rng.random() < 0.5 else 90)
            if i == free + 1:
                above = (z - shift - width / 2, centre_x - length / 2)
    spot_z = rows_z + BAY_WIDTH * free
    line_x = reverse_line(spot_z, *above)
    # The yard as narrow as the level asks, and as wide as the front corner
    # on the outside of the turn needs.
    yard = max(narrowest, mouth_x - line_x + FRONT_SWEEP - REVERSE_TURN_RADIUS + 0.4)
    far_x = mouth_x - yard
    # Forward past the bay until the rear axle is a turning radius beyond
    # it, then back round a quarter circle into it.
    stop_z = spot_z + REVERSE_TURN_RADIUS + REAR_AXLE
    dead_end = rows_z + BAY_WIDTH * (count - 0.5) + 0.2
    south = rows_z - 3.0
    back_x = mouth_x + BAY_LENGTH + 0.9
    level.wall(back_x, south, back_x, dead_end)
    level.wall(far_x - 0.2, south, far_x - 0.2, dead_end)
    level.wall(far_x - 0.2, dead_end, back_x, dead_end)
    level.wall(3.4, south, back_x, south)
    level.wall(-3.4, south, far_x - 0.2, south)
    point(level, 0, rows_z - 6.0)
    point(level, line_x, rows_z - 3.0)
    point(level, line_x, stop_z - 3.0)
    point(level, line_x, stop_z)
    point(level, line_x, stop_z - REAR_AXLE, reverse=True)
    centre = (line_x + REVERSE_TURN_RADIUS, stop_z - REAR_AXLE)
    arc(level, centre, REVERSE_TURN_RADIUS, 270, 180, 5, reverse=True)
    point(level, back_x + 2.0, spot_z, reverse=True)
    level.history["parameters"] = {"yardWidth": r(yard), "lean": r(lean), "freeBay": free + 1, "laneX": r(line_x)}
    level.mission = ("Reverse into the free bay against the wall: drive past it, stop, and back in. "
                     "The yard is a dead end, too narrow to drive in nose first.")


def reverse_line(spot_z, side_z, end_x, margin=0.3):
    """The x of the lane the car drives up before backing round into the bay
    at `spot_z`: far enough from the bays that the rear corner on the inside
    of the turn passes the next car's end (at `end_x`) below its side (at
    `side_z`), by `margin`."""
    inner = REVERSE_TURN_RADIUS - HALF_WIDTH
    # How far the car has turned when its corner passes below the side.
    drop = REVERSE_TURN_RADIUS - (side_z - margin - spot_z)
    phi = next(math.radians(d / 2) for d in range(0, 181)
               if inner * math.sin(math.radians(d / 2)) + REAR_OVERHANG * math.cos(math.radians(d / 2)) >= drop)
    centre_x = end_x - margin + inner * math.cos(phi) - REAR_OVERHANG * math.sin(phi)
    return centre_x - REVERSE_TURN_RADIUS


# ---------------------------------------------------------------------------
# Parallel parking

S_FIRST_RADIUS = 5.2
S_SECOND_RADIUS = 4.5
PARKING_LANE_X = 2.7  # centre line of the parking lane from the driving line


def parallel_end(gap_z, gap, front_width):
    """Where the rear axle ends the S in the gap centred on `gap_z`: halfway
    between the place where the rear would meet the car behind and the
    place where the front corner, swinging in, would meet the car in front
    (`front_width` wide)."""
    behind = gap_z - gap / 2 + REAR_OVERHANG
    outer = math.hypot(S_SECOND_RADIUS + HALF_WIDTH, WHEELBASE + FRONT_OVERHANG)
    # The front car's corner on the road side, from the second arc's centre: across, then along.
    across = S_SECOND_RADIUS - front_width / 2
    ahead = gap_z + gap / 2 - math.sqrt(outer ** 2 - across ** 2)
    return (behind + ahead) / 2


def parallel_parking(level, rng, t):
    """A street with the kerb on the right, as traffic keeps right."""
    gap = 7.4 - 0.8 * t  # bumper to bumper
    gap_z = FIRST_ROW_Z + 12.0 + 10.0 * t
    lane_x = PARKING_LANE_X
    kerb_x = lane_x + 1.1
    street_end = gap_z + 22.0
    kerb(level, kerb_x, -3.0, street_end, 1)
    kerb(level, -3.6, -3.0, street_end, -1)
    level.add("ParallelSpot", lane_x, gap_z)
    level.spot = (r(lane_x), r(gap_z), 0)
    # Cars along the kerb behind the gap and in front of it, none beside the start.
    z = gap_z - gap / 2
    while True:
        prefab, length, _ = PARKED[rng.randrange(len(PARKED))]
        if z - length < FIRST_ROW_Z - 2.0:
            break
        level.add(prefab, lane_x, z - length / 2, 0)
        z -= length + rng.uniform(1.2, 2.4)
    z = gap_z + gap / 2
    front_width = None
    while z < street_end - 6.0:
        prefab, length, width = PARKED[rng.randrange(len(PARKED))]
        level.add(prefab, lane_x, z + length / 2, 0)
        front_width = front_width or width
        z += length + rng.uniform(1.2, 2.4)
    # Bollards on the pavement along the gap.
    for dz in (-gap / 2 - 0.5, -gap / 6, gap / 6, gap / 2 + 0.5):
        level.add("Bollard", kerb_x + 0.9, gap_z + dz)
    # Drive past the gap to beside the car in front, then back along an S
    # (two arcs of the rear axle) into it: the first swings the rear in, the
    # second, tighter, swings the front in behind the car in front.
    swing = math.acos(1 - lane_x / (S_FIRST_RADIUS + S_SECOND_RADIUS))
    end_z = parallel_end(gap_z, gap, front_width)
    axle_z = end_z + (S_FIRST_RADIUS + S_SECOND_RADIUS) * math.sin(swing)  # where the S begins
    stop_z = axle_z + REAR_AXLE
    point(level, 0, stop_z - 6.0)
    point(level, 0, stop_z)
    point(level, 0, axle_z, reverse=True)
    swing_deg = math.degrees(swing)
    arc(level, (S_FIRST_RADIUS, axle_z), S_FIRST_RADIUS, 270, 270 - swing_deg, 4, reverse=True)
    arc(level, (lane_x - S_SECOND_RADIUS, end_z), S_SECOND_RADIUS, 90 - swing_deg, 90, 4, reverse=True)
    # Then forward to the gap's middle.
    point(level, lane_x, gap_z + 0.5)
    point(level, lane_x, gap_z + gap / 2)
    level.history["parameters"] = {"gap": r(gap)}
    level.mission = ("Parallel park between the two cars by the kerb: drive past the gap, stop beside the car "
                     "in front and reverse in without touching the cars or the bollards.")
