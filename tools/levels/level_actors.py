"""The moving and blinking pieces of levels 16 to 30, for generate_levels.py.

Every piece is written out in full into its level file (not as a prefab
include), because its components name the piece's own children by their
path from the scene root ("Level18/Traffic1/Body"), and a prefab cannot know
the level it lands in.

- Every level of the range gets a pulsing marker over its spot and three
  arrows on the ground that light one after another from the start.
- A few levels get a layout of their own around their actors: traffic loops
  that the route crosses (18, 24), the garbage-truck mission with its two
  collection points (20), a barrier that lifts for the player (22) and a
  chained barrier closing a side road (26).
- The others keep their generated layout and get roadside actors beside the
  lane, where no route goes: a tow truck or an ambulance with blinking
  beacons, pedestrians on the pavement, a drone circling over the lot, a
  speed camera that turns to follow the car, a display board.
"""

import math

FIRST = 16
LAST = 30
TRAFFIC_LEVELS = (18, 24)
MISSION_LEVEL = 20
BARRIER_LEVEL = 22
CHAIN_LEVEL = 26

# Traffic drives at this speed; the driver of the end-to-end test waits at
# a crossing until no traffic car is this close to it.
TRAFFIC_SPEED = 4.0
# What a touched obstacle blinks with: a red tint over its own look (the
# gameplay scene defines it).
TOUCH_TINT = "touch_tint"
CROSSING_CLEAR_RADIUS = 9.0


def r(v):
    return round(v, 3)


def obj(name, pos=None, rot=None, scale=None, tag=None, active=None, comps=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [r(v) for v in pos]
    if rot is not None:
        o["rotation"] = [r(v) for v in rot]
    if scale is not None:
        o["scale"] = [r(v) for v in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(material, shape=None):
    c = {"type": "MeshRenderer", "materials": [material]}
    if shape:
        c["mesh"] = shape
    return c


def block(name, pos, scale, material, shape=None, rot=None):
    return obj(name, pos, rot, scale, comps=[mesh(material, shape)])


def obstacle_body(name, pos, scale, material, kind, rot=None):
    """A visible part that fails the level when the player's car touches it;
    `kind` names it on the fail panel ("cone", "truck", ...)."""
    return obj(name, pos, rot, scale, tag="obstacle", comps=[
        mesh(material),
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.0, 1.0]},
        {"type": "Obstacles", "gpm": "GameManager", "materialToRender": TOUCH_TINT, "kind": kind}])


def wheels(half_track, radius, half_base, y=None):
    y = radius if y is None else y
    return [block("Wheel%s" % n, (sx * half_track, y, sz * half_base), (0.26, radius * 2, radius * 2), "tyre", "wheel")
            for n, sx, sz in (("FL", 1, 1), ("FR", -1, 1), ("RL", 1, -1), ("RR", -1, -1))]


# --- every level of the range ------------------------------------------------

def spot_marker(path, spot):
    """A glowing ball over the spot that pulses between once and twice its size."""
    x, z, _ = spot
    return obj("SpotMarker", (x, 3.2, z), scale=(0.5, 0.5, 0.5), comps=[
        mesh("spot_glow", "sphere"),
        # 1 scale unit a second: each leg between the two sizes takes about 0.87 s.
        {"type": "ScalingObject", "speed": 1.0}])


def ground_arrows(path, z0=2.6):
    name = "DirectionArrows"
    arrows = []
    for i in range(3):
        arrows.append(obj("Arrow%d" % (i + 1), (0, 0.02, z0 + 2.2 * i), children=[
            block("Left", (-0.28, 0, 0), (0.2, 0.02, 0.85), "spot_glow", rot=(0, 40, 0)),
            block("Right", (0.28, 0, 0), (0.2, 0.02, 0.85), "spot_glow", rot=(0, -40, 0))]))
    return obj(name, children=arrows, comps=[
        {"type": "DirectionArrowAnim", "Arrows": ["%s/%s/Arrow%d" % (path, name, i + 1) for i in range(3)]}])


# --- roadside actors ---------------------------------------------------------

def beacon_vehicle(path, name, pos, yaw, body, kind, beacons):
    """A parked service vehicle whose roof beacons blink in two groups."""
    me = "%s/%s" % (path, name)
    first, second, lights = [], [], []
    for i, (x, material, colour, group) in enumerate(beacons):
        lamp = "Beacon%d" % (i + 1)
        lights.append(obj(lamp, (x, 0, 0), scale=(0.28, 0.2, 0.28), comps=[
            mesh(material, "sphere"), {"type": "Light", "colour": colour, "intensity": 2.5, "range": 7}]))
        (first if group == 0 else second).append("%s/LightBar/%s" % (me, lamp))
    return obj(name, pos, (0, yaw, 0), comps=[
        {"type": "BackLightsEffect", "firstLights": first, "secondLights": second}], children=[
        obstacle_body("Body", (0, 1.0, -0.4), (2.1, 1.5, 4.4), body, kind),
        block("Cab", (0, 1.05, 2.45), (2.1, 1.3, 1.3), body),
        block("Windscreen", (0, 1.4, 3.11), (1.8, 0.5, 0.04), "glass"),
        obj("LightBar", (0, 1.95, 2.3), children=lights),
        block("LightBase", (0, 1.78, 2.3), (1.3, 0.1, 0.3), "metal")] + wheels(1.0, 0.42, 1.7))


def tow_truck(path, pos, yaw=0.0):
    return beacon_vehicle(path, "TowTruck", pos, yaw, "paint_yellow", "truck", [
        (-0.45, "warning_amber", [1, 0.6, 0.1], 0), (0.45, "warning_amber", [1, 0.6, 0.1], 1)])


def ambulance(path, pos, yaw=0.0):
    return beacon_vehicle(path, "Ambulance", pos, yaw, "paint_white", "ambulance", [
        (-0.5, "blink_red", [1, 0.1, 0.1], 0), (-0.17, "beacon_blue", [0.2, 0.3, 1], 1),
        (0.17, "blink_red", [1, 0.1, 0.1], 0), (0.5, "beacon_blue", [0.2, 0.3, 1], 1)])


LIMBS = "Civilian/Hips/"
ARM = LIMBS + "Spine/RightUpperArm"


def figure(name, pos, yaw, extra_components=(), rot=None, scale=None, walks=True):
    """The civilian model; one that `walks` swings its limbs whenever something moves it (WalkCycle)."""
    comps = [{"type": "MeshRenderer", "model": "Models/people/civilian"}] + ([{"type": "WalkCycle"}] if walks else [])
    return obj(name, pos, rot or (0, yaw, 0), scale, comps=comps + list(extra_components))


def person(name, pos, yaw, extra_components=(), ik=False):
    """A figure with an animator that holds "isIdle" and "isWalking"; with
    `ik` its right arm bends towards the animator's IK goal."""
    animator = {"type": "Animator", "parameters": {"isIdle": False, "isWalking": False}}
    if ik:
        animator.update({"ikPass": True, "rightUpperArm": ARM, "rightLowerArm": ARM + "/RightLowerArm",
                         "rightHand": ARM + "/RightLowerArm/RightHand"})
    return figure(name, pos, yaw, [animator] + list(extra_components))


def pedestrian(path, index, points, speed=1.3):
    """A pedestrian walking round a closed path for ever (backwards, so it
    wraps from the first point to the last)."""
    path_name = "WalkPath%d" % index
    walker = person("Pedestrian%d" % index, (points[-1][0], 0, points[-1][1]), 0, [
                        {"type": "MyWayPoint", "path": "%s/%s" % (path, path_name), "speed": speed,
                         "minDistance": 0.15, "reverse": True, "gpm": "GameManager"}])
    walker["components"][2]["parameters"]["isWalking"] = True
    route = obj(path_name, children=[obj("P%d" % i, (x, 0, z)) for i, (x, z) in enumerate(points)])
    return [route, walker]


def drone(path, centre, radius, height):
    """A drone circling once every 12 s over a point of the lot."""
    cx, cz = centre
    return [obj("DroneCentre", (cx, height, cz)),  # at its height, so it flies level
            obj("Drone", (cx, height, cz - radius), comps=[
                {"type": "RotateAround", "target": "%s/DroneCentre" % path, "speedMod": 1.5}], children=[
                block("Frame", (0, 0, 0), (0.9, 0.12, 0.9), "paint_black"),
                block("Eye", (0, -0.08, 0.38), (0.14, 0.1, 0.1), "blink_red", "sphere")] +
                [block("Rotor%d" % i, (sx * 0.48, 0.1, sz * 0.48), (0.42, 0.02, 0.42), "metal", "cylinder")
                 for i, (sx, sz) in enumerate(((1, 1), (-1, 1), (1, -1), (-1, -1)))])]


def speed_camera(pos):
    """A post whose camera head keeps turning to the player's car."""
    return obj("SpeedCamera", pos, children=[
        block("Post", (0, 1.3, 0), (0.12, 2.6, 0.12), "metal"),
        obj("Head", (0, 2.75, 0), comps=[
            {"type": "MyLookAt", "target": "Player"}, {"type": "LookAtMe", "gpm": "GameManager"}], children=[
            block("Housing", (0, 0, 0), (0.3, 0.3, 0.6), "paint_yellow"),
            block("Lens", (0, 0, 0.31), (0.18, 0.18, 0.04), "glass")])])


def display_board(pos, yaw=0.0):
    """A roadside screen; it writes to the log when it is shown and hidden."""
    return obj("DisplayBoard", pos, (0, yaw, 0), children=[
        block("Leg", (0, 1.0, 0), (0.15, 2.0, 0.15), "metal"),
        obj("Screen", (0, 2.6, 0), scale=(3.0, 1.5, 0.12), comps=[mesh("sign_blue"), {"type": "MyTest"}])])


def roadside(level):
    """Actors beside the lane of a generated level, none on its route."""
    n, p = level.number, level.name
    pieces = []
    side = 1 if n % 2 else -1
    if n in (17, 23, 29):
        pieces.append(tow_truck(p, (side * 9.0, 0, 6.0), 180))
    if n in (19, 21, 25, 30):
        pieces.append(ambulance(p, (-side * 9.0, 0, 5.0), 0))
    if n in (17, 19, 23, 27, 30):
        pieces += pedestrian(p, 1, [(-side * 6.2, -2.0), (-side * 6.2, 10.0), (-side * 7.6, 10.0), (-side * 7.6, -2.0)])
    if n in (21, 25, 27, 29):
        pieces += drone(p, (0.0, 8.0), 7.0, 5.5)
    if n in (16, 17, 21, 25, 28, 29):
        pieces.append(speed_camera((side * 5.8, 0, 1.5)))
    if n in (19, 23, 27, 28, 30):
        pieces.append(display_board((side * 8.0, 0, 9.0), -side * 20))
    return pieces


# --- traffic -----------------------------------------------------------------

def model(name, asset, pos=(0, 0, 0), rot=None, tag=None, comps=()):
    return obj(name, pos, rot, tag=tag, comps=[{"type": "MeshRenderer", "model": "Models/" + asset}] + list(comps))


def traffic_car(path, name, centre, radius, angle_deg, paint):
    """A traffic car on a clockwise loop round `centre` (seen from above),
    at `angle_deg` round it (0: south of the centre, 90: west)."""
    a = math.radians(angle_deg)
    cx, cz = centre
    x, z = cx - radius * math.sin(a), cz - radius * math.cos(a)
    yaw = -90 + angle_deg  # the tangent of a clockwise loop
    return obj(name, (x, 0, z), (0, yaw, 0), tag="Enemy", comps=[
        {"type": "Rigidbody", "isKinematic": True},
        # What it stops for: a volume from its nose to 5 m ahead.
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 1.4, 5.0], "center": [0, 0.7, 4.55]},
        {"type": "ConstantMotion", "velocity": [0, 0, TRAFFIC_SPEED],
         "angularVelocity": [0, r(math.degrees(TRAFFIC_SPEED / radius)), 0]},
        {"type": "Traffic", "gpm": "GameManager"}], children=[
        model("Body", "traffic/" + paint, tag="obstacle", comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1.8, 1.6, 4.0], "center": [0, 0.8, 0]},
            {"type": "Obstacles", "gpm": "GameManager", "materialToRender": TOUCH_TINT, "kind": "car"}]),
        # A solid core that other vehicles and the mission truck collide with.
        obj("Bumper", (0, 0.85, 0), tag="Enemy", comps=[{"type": "BoxCollider", "size": [1.6, 0.5, 3.7]}])])


def traffic_loop(level, centre, radius, cars, first_angle, paints):
    """`cars` traffic cars spaced evenly round a loop, and its painted ring."""
    cx, cz = centre
    ring = [block("Dash%d" % i, (cx - radius * math.sin(math.radians(a)), 0.012, cz - radius * math.cos(math.radians(a))),
                  (0.18, 0.02, 1.2), "line_yellow", rot=(0, a - 90, 0))
            for i, a in enumerate(range(0, 360, 15))]
    loop = "Loop%d" % (len([c for c in level.children if c["name"].startswith("Loop")]) + 1)
    level.children.append(obj(loop, children=ring))
    for i in range(cars):
        level.children.append(traffic_car(level.name, "Traffic%d" % level.traffic_count, centre, radius,
                                          first_angle + 360.0 * i / cars, paints[i % len(paints)]))
        level.traffic_count += 1


def traffic_level(level, rng):
    """An open lot: the route runs north through one or two traffic loops to
    a bay row, waiting before each crossing until the loop is clear there."""
    level.traffic_count = 1
    two_loops = level.number == TRAFFIC_LEVELS[1]
    level.wall(-14, -3, -14, 62 if two_loops else 42)
    level.wall(14, -3, 14, 62 if two_loops else 42)
    loops = [((0.0, 18.0), 8.0)] + ([((0.0, 42.0), 8.0)] if two_loops else [])
    for (centre, radius), paints in zip(loops, (["compact_blue", "taxi"], ["compact_green", "compact_red"])):
        traffic_loop(level, centre, radius, 2, rng.uniform(40, 80), paints)
    for centre, radius in loops:
        for crossing in (centre[1] - radius, centre[1] + radius):
            level.point(0, crossing - 5.5)
            level.clear_hold(0, crossing)
            level.point(0, crossing + 3.5)
    end = (loops[-1][0][1] + loops[-1][1]) + 12.0
    level.point(0, end - 2.5)
    level.point(0, end + 3.0)
    level.bay_row(0, end, 0, rng, 2)


# --- the pick-up mission -----------------------------------------------------

# The truck model's lifting arm: its joint on the rear of the body and the
# fork at the arm's end, in the truck's space.
ARM_JOINT = (0.0, 2.9, -4.0)
FORK_FROM_JOINT = (0.0, -1.65, -0.1)
# Arm pitch in degrees: negative swings the fork up and forward over the body.
PICK_PITCH = -140.0
TIP_PITCH = -165.0


def fork_at(pitch):
    """Where the fork is with the arm at `pitch` (about x, the engine's sense)."""
    a = math.radians(pitch)
    y, z = FORK_FROM_JOINT[1], FORK_FROM_JOINT[2]
    return [ARM_JOINT[0], ARM_JOINT[1] + y * math.cos(a) - z * math.sin(a), ARM_JOINT[2] + y * math.sin(a) + z * math.cos(a)]


def arm_tracks(pitch_from, pitch_to, seconds, steps):
    """The arm's rotation, and the hooks following the fork along its arc."""
    times = [seconds * i / steps for i in range(steps + 1)]
    pitches = [pitch_from + (pitch_to - pitch_from) * i / steps for i in range(steps + 1)]
    return [
        {"target": "GarbageTruck/LiftArm", "property": "rotation",
         "keys": [[r(t), r(p), 0, 0] for t, p in zip(times, pitches)]},
        {"target": "Hooks", "property": "position",
         "keys": [[r(t)] + [r(v) for v in fork_at(p)] for t, p in zip(times, pitches)]},
        {"target": "Hooks", "property": "rotation", "keys": [[r(t), r(p), 0, 0] for t, p in zip(times, pitches)]}]


def garbage_truck(path, name, pos, next_destination, civilian=None):
    """The truck model parked beside a collection point: its arm swings the
    bin from behind the truck up over the body ("isPick"), tips it out
    ("isDrop") and keeps it there. `Hooks` follows the arm's fork, so the bin
    hung from it rides along."""
    me = "%s/%s" % (path, name)
    animator = {"type": "Animator", "clips": [
        {"name": "drop", "when": {"isDrop": True}, "loop": False, "tracks": arm_tracks(PICK_PITCH, TIP_PITCH, 1.5, 2)},
        {"name": "pick", "when": {"isPick": True}, "loop": False, "tracks": arm_tracks(0.0, PICK_PITCH, 4.0, 10)},
        {"name": "parked", "tracks": []}]}
    truck = {"type": "GarbageTruck", "gpm": "GameManager", "trashCan": "%s/%sBin" % (path, name),
             "hooks": "%s/Hooks" % me, "truckBody": me, "garbage": "%s/%sGarbage" % (path, name)}
    if next_destination:
        truck["nextDestination"] = next_destination
    if civilian:
        truck["civilian"] = civilian
    return obj(name, pos, comps=[
        {"type": "MeshRenderer", "model": "Models/truck/garbage_truck"}, animator, truck,
        {"type": "BoxCollider", "size": [2.44, 3.0, 8.2], "center": [0, 1.6, 0]}],
        children=[obj("Hooks", fork_at(0.0))])


def collection_point(level, index, z, next_destination=None, civilian=None):
    """A bin on the kerb at (3.6, z) with the truck parked in front of it
    (its fork over the bin), rubbish beside it, the pad on the route the
    player drives onto, and a camera for the lift."""
    p = level.name
    name = "Truck%d" % index
    parent = p if index == 1 else p + "/NextObjective"
    truck_path = "%s/%s" % (parent, name)
    truck_z = z - ARM_JOINT[2] - FORK_FROM_JOINT[2] - 0.3
    starts = [{"target": truck_path + ":GarbageTruck", "method": "pickUpGarbage"}]
    if civilian:
        starts.append({"target": truck_path + ":GarbageTruck", "method": "CivilianReturn"})
    return [
        garbage_truck(parent, name, (3.6, 0, truck_z), next_destination, civilian),
        model(name + "Bin", "props/bin", (3.6, 0, z - 0.3)),
        obj(name + "Garbage", (2.5, 0, z - 1.2), children=[
            block("Bag1", (0, 0.22, 0), (0.5, 0.44, 0.5), "paint_black", "sphere"),
            block("Bag2", (0.35, 0.18, 0.4), (0.4, 0.36, 0.4), "paint_black", "sphere")]),
        obj(name + "Zone", (0, 0.6, z), comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 1.2, 2.0]},
            {"type": "MissionTrigger", "gpm": "GameManager", "freezePlayer": True, "hideGameView": True,
             "onPlayerEnter": starts},
            {"type": "StepHint", "text": "Drive onto the glowing pad by the bin"}],
            children=[block("Pad", (0, -0.59, 0), (3.0, 0.02, 2.0), "spot_glow")]),
        # Below the gameplay camera: it shows only while the lift hides that one.
        obj(name + "LiftCam", (-4.0, 4.2, z - 8.0), (16, 35, 0), comps=[{"type": "Camera", "depth": -3 + index}]),
    ]


def mission_level(level, rng):
    """Two collection points up a walled street: the first opens the second,
    whose pick-up completes the level."""
    p = level.name
    level.wall(-6, -3, -6, 50)
    level.wall(7, -3, 7, 50)
    level.wall(-6, 50, 7, 50)
    civilian = "%s/Civilian" % p
    level.children += collection_point(level, 1, 16.0, "%s/NextObjective" % p, civilian)
    level.children.append(obj("CivilianPath", children=[obj("Home", (-4.2, 0, 24.5)), obj("Kerb", (2.75, 0, 15.7))]))
    level.children.append(obj("CivilianReach", (3.3, 1.0, 15.7)))
    level.children.append(person("Civilian", (2.75, 0, 15.7), 90, [
        {"type": "MyWayPoint", "path": "%s/CivilianPath" % p, "speed": 2.0, "minDistance": 0.2, "go": False},
        {"type": "IKHandling", "IKTarget": "%s/CivilianReach" % p}], ik=True))
    level.children.append(obj("NextObjective", active=False, children=collection_point(level, 2, 38.0)))
    level.point(0, 16.0)
    level.point(0, 38.0)
    level.point(0, 44.0)
    level.finish = "Level Complete"
    level.spot = (0.0, 38.0, 0.0)


# --- barriers ----------------------------------------------------------------

def lifting_barrier(path, z, half_width):
    """A boom across the lane at `z` that lifts when the player's car enters
    the "pole" volume 8 m before it and lowers once it has passed the "pole2"
    volume 6 m after it. The boom is an obstacle."""
    name = "LiftingBarrier"
    me = "%s/%s" % (path, name)
    animator = {"type": "Animator", "clips": [
        {"name": "up", "when": {"goUp": True}, "loop": False,
         "tracks": [{"target": "Pivot", "property": "rotation", "keys": [[0, 0, 0, 0], [0.7, 0, 0, 80]]}]},
        {"name": "down", "loop": False,
         "tracks": [{"target": "Pivot", "property": "rotation", "keys": [[0, 0, 0, 80], [0.9, 0, 0, 0]]}]}]}
    span = 2 * half_width - 0.4
    trigger = lambda tag, dz: obj("Pole" if tag == "pole" else "Pole2", (half_width - 0.2, 0.6, dz), tag=tag, comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2 * half_width, 1.2, 1.0]},
        {"type": "AnimationSet", "animator": me + ":Animator"}])
    return obj(name, (-half_width + 0.2, 0, z), comps=[animator], children=[
        block("Housing", (0, 0.55, 0), (0.45, 1.1, 0.45), "warning_amber"),
        obj("Pivot", (0, 1.0, 0), children=[
            obj("Arm", (span / 2, 0, 0), scale=(span, 0.16, 0.16), tag="obstacle", comps=[
                mesh("kerb"), {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 4.0, 4.0]},
                {"type": "Obstacles", "gpm": "GameManager", "materialToRender": TOUCH_TINT, "isAnimator": True,
                 "kind": "barrier"}])]),
        trigger("pole", -8.0), trigger("pole2", 6.0)])


def barrier_level(level, rng):
    half_width = 3.4
    level.wall(-half_width, -3, -half_width, 34)
    level.wall(half_width, -3, half_width, 34)
    level.children.append(lifting_barrier(level.name, 14.0, half_width))
    level.point(0, 30.0)
    level.point(0, 40.5)
    level.bay_row(0, 43.0, 0, rng, 2)


# --- the chained barrier -----------------------------------------------------

def chained_barrier(path, pos, width):
    """A bar hanging by two chains from a beam across a closed side road.
    A hard hit breaks the chains; each break raises the level's fail flag."""
    name = "ChainedBarrier"
    me = "%s/%s" % (path, name)
    x, z = pos
    return obj(name, (x, 0, z), (0, 90, 0), children=[
        block("PostL", (-width / 2, 1.4, 0), (0.2, 2.8, 0.2), "metal"),
        block("PostR", (width / 2, 1.4, 0), (0.2, 2.8, 0.2), "metal"),
        obj("Beam", (0, 2.7, 0), comps=[mesh("metal"), {"type": "Rigidbody", "isKinematic": True}],
            scale=(width, 0.15, 0.15)),
        block("ChainL", (-width / 4, 2.15, 0), (0.05, 1.0, 0.05), "metal"),
        block("ChainR", (width / 4, 2.15, 0), (0.05, 1.0, 0.05), "metal"),
        obj("Bar", (0, 1.5, 0), comps=[
            {"type": "Rigidbody", "mass": 60},
            {"type": "BoxCollider", "size": [width - 0.6, 0.3, 0.3]},
            {"type": "FixedJoint", "connectedBody": me + "/Beam:Rigidbody", "breakForce": 4000},
            {"type": "FixedJoint", "connectedBody": me + "/Beam:Rigidbody", "breakForce": 4000},
            {"type": "ChainBreak"}], children=[
            block("Stripes", (0, 0, 0), (width - 0.6, 0.3, 0.3), "kerb")])])


def chain_level(level, rng):
    """A lane north with a side road to the west closed by a chained barrier."""
    half_width = 3.6
    level.wall(-half_width, -3, -half_width, 10)
    level.wall(-half_width, 16, -half_width, 36)
    level.wall(half_width, -3, half_width, 36)
    level.wall(-half_width, 10, -14, 10)
    level.wall(-half_width, 16, -14, 16)
    level.children.append(chained_barrier(level.name, (-8.0, 13.0), 6.0))
    level.point(0, 31.0)
    level.point(0, 37.0)
    level.bay_row(0, 40.0, 0, rng, 2)


SPECIAL = {MISSION_LEVEL: mission_level, BARRIER_LEVEL: barrier_level, CHAIN_LEVEL: chain_level,
           **{n: traffic_level for n in TRAFFIC_LEVELS}}


def has_own_layout(n):
    return n in SPECIAL


# The opening message of each level with a layout of its own.
OWN_MISSIONS = {
    "traffic": "Cars circle the lot across your way: wait until the road is clear, cross the loop and park in the free bay at the far end.",
    "traffic2": "Two traffic loops stand between you and the bays: let the cars pass, cross both loops and park in the free bay.",
    "mission": "Collect the rubbish: drive onto the glowing pad by each bin so the truck can empty it; the second bin finishes the job.",
    "barrier": "The boom gate lifts when you drive up to it: wait for it to open, drive through and park in the bay beyond.",
    "chain": "A chained barrier closes the side road: keep to the lane, pass it and park between the cars at the end.",
}


def build_own_layout(level, rng):
    SPECIAL[level.number](level, rng)
    if level.number == MISSION_LEVEL:
        level.mission = OWN_MISSIONS["mission"]
    elif level.number == BARRIER_LEVEL:
        level.mission = OWN_MISSIONS["barrier"]
    elif level.number == CHAIN_LEVEL:
        level.mission = OWN_MISSIONS["chain"]
    else:
        level.mission = OWN_MISSIONS["traffic2" if level.number == TRAFFIC_LEVELS[1] else "traffic"]


def decorate(level):
    """What every level of the range gets on top of its layout."""
    if not FIRST <= level.number <= LAST:
        return
    level.children.append(ground_arrows(level.name))
    if level.spot and level.number != MISSION_LEVEL:
        level.children.append(spot_marker(level.name, level.spot))
    if not has_own_layout(level.number):
        level.children += roadside(level)
