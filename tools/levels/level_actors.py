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


def obstacle_body(name, pos, scale, material, rot=None):
    """A visible part that fails the level when the player's car touches it."""
    return obj(name, pos, rot, scale, tag="obstacle", comps=[
        mesh(material),
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.0, 1.0]},
        {"type": "Obstacles", "gpm": "GameManager", "materialToRender": "blink_red"}])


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

def beacon_vehicle(path, name, pos, yaw, body, beacons):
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
        obstacle_body("Body", (0, 1.0, -0.4), (2.1, 1.5, 4.4), body),
        block("Cab", (0, 1.05, 2.45), (2.1, 1.3, 1.3), body),
        block("Windscreen", (0, 1.4, 3.11), (1.8, 0.5, 0.04), "glass"),
        obj("LightBar", (0, 1.95, 2.3), children=lights),
        block("LightBase", (0, 1.78, 2.3), (1.3, 0.1, 0.3), "metal")] + wheels(1.0, 0.42, 1.7))


def tow_truck(path, pos, yaw=0.0):
    return beacon_vehicle(path, "TowTruck", pos, yaw, "paint_yellow", [
        (-0.45, "warning_amber", [1, 0.6, 0.1], 0), (0.45, "warning_amber", [1, 0.6, 0.1], 1)])


def ambulance(path, pos, yaw=0.0):
    return beacon_vehicle(path, "Ambulance", pos, yaw, "paint_white", [
        (-0.5, "blink_red", [1, 0.1, 0.1], 0), (-0.17, "beacon_blue", [0.2, 0.3, 1], 1),
        (0.17, "blink_red", [1, 0.1, 0.1], 0), (0.5, "beacon_blue", [0.2, 0.3, 1], 1)])


def person(name, pos, yaw, vest, extra_components=(), ik=False):
    """A walking figure: legs that swing while "isWalking" holds, and a right
    arm of three bones (shoulder, elbow, hand) that the animator can bend."""
    swing = lambda sign: {"property": "rotation", "keys": [[0, sign * 25, 0, 0], [0.4, -sign * 25, 0, 0],
                                                          [0.8, sign * 25, 0, 0]]}
    animator = {"type": "Animator", "clips": [
        {"name": "walk", "when": {"isWalking": True},
         "tracks": [dict(swing(1), target="LegL"), dict(swing(-1), target="LegR")]},
        {"name": "idle", "tracks": []}]}
    if ik:
        animator.update({"ikPass": True, "rightUpperArm": "Shoulder", "rightLowerArm": "Shoulder/Elbow",
                         "rightHand": "Shoulder/Elbow/Hand"})
    return obj(name, pos, (0, yaw, 0), comps=[animator] + list(extra_components), children=[
        obj("LegL", (-0.1, 0.9, 0), children=[block("Mesh", (0, -0.45, 0), (0.14, 0.9, 0.16), "bumper")]),
        obj("LegR", (0.1, 0.9, 0), children=[block("Mesh", (0, -0.45, 0), (0.14, 0.9, 0.16), "bumper")]),
        block("Torso", (0, 1.18, 0), (0.42, 0.58, 0.24), vest),
        block("Head", (0, 1.62, 0), (0.24, 0.26, 0.24), "skin", "sphere"),
        block("LeftArm", (-0.27, 1.16, 0), (0.09, 0.55, 0.09), vest),
        obj("Shoulder", (0.27, 1.42, 0), children=[
            block("Mesh", (0, -0.14, 0), (0.09, 0.28, 0.09), vest),
            obj("Elbow", (0, -0.28, 0.03), children=[
                block("Mesh", (0, -0.13, 0), (0.08, 0.26, 0.08), "skin"),
                obj("Hand", (0, -0.27, 0), children=[block("Mesh", (0, 0, 0), (0.09, 0.09, 0.09), "skin", "sphere")])])])])


def pedestrian(path, index, points, speed=1.3):
    """A pedestrian walking round a closed path for ever (backwards, so it
    wraps from the first point to the last)."""
    path_name = "WalkPath%d" % index
    walker = person("Pedestrian%d" % index, (points[-1][0], 0, points[-1][1]), 0,
                    ["paint_blue", "paint_green", "paint_orange"][index % 3], [
                        {"type": "MyWayPoint", "path": "%s/%s" % (path, path_name), "speed": speed,
                         "minDistance": 0.15, "reverse": True, "gpm": "GameManager"}])
    walker["components"][0]["parameters"] = {"isWalking": True}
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
        obstacle_body("Body", (0, 0.62, 0), (1.8, 0.6, 4.1), paint),
        # A solid core that other vehicles and the mission truck collide with.
        obj("Bumper", (0, 0.85, 0), tag="Enemy", comps=[{"type": "BoxCollider", "size": [1.6, 0.5, 3.8]}]),
        block("Cabin", (0, 1.17, -0.2), (1.5, 0.5, 2.0), "glass"),
        block("Roof", (0, 1.44, -0.2), (1.55, 0.06, 1.8), paint),
        block("HeadlightL", (0.58, 0.72, 2.06), (0.36, 0.12, 0.04), "headlight"),
        block("HeadlightR", (-0.58, 0.72, 2.06), (0.36, 0.12, 0.04), "headlight")] + wheels(0.82, 0.33, 1.3))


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
    for (centre, radius), paints in zip(loops, (["paint_blue", "paint_orange"], ["paint_green", "paint_black"])):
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

def garbage_truck(path, name, pos, next_destination, civilian=None):
    """A truck parked beside a collection point: its arm swings the bin up
    over the body ("isPick"), tips it ("isDrop") and keeps it there."""
    me = "%s/%s" % (path, name)
    arm_keys = {
        "pick": [[0, 0, 0, 0], [3.0, 0, 0, -150]],
        "drop": [[0, 0, 0, -150], [1.2, 0, 0, -175], [4.0, 0, 0, -175]],
    }
    animator = {"type": "Animator", "clips": [
        {"name": "drop", "when": {"isDrop": True}, "loop": False,
         "tracks": [{"target": "Arm", "property": "rotation", "keys": arm_keys["drop"]}]},
        {"name": "pick", "when": {"isPick": True}, "loop": False,
         "tracks": [{"target": "Arm", "property": "rotation", "keys": arm_keys["pick"]}]},
        {"name": "parked", "tracks": []}]}
    truck = {"type": "GarbageTruck", "gpm": "GameManager", "trashCan": "%s/%sBin" % (path, name),
             "hooks": "%s/Arm/Hooks" % me, "truckBody": "%s/Body" % me, "garbage": "%s/%sGarbage" % (path, name)}
    if next_destination:
        truck["nextDestination"] = next_destination
    if civilian:
        truck["civilian"] = civilian
    return obj(name, pos, comps=[animator, truck, {"type": "BoxCollider", "size": [2.4, 2.6, 7.6], "center": [0, 1.5, 0]}],
               children=[
                   block("Body", (0, 1.75, -0.8), (2.4, 2.3, 5.6), "paint_green"),
                   block("Cab", (0, 1.45, 3.0), (2.4, 1.9, 1.7), "paint_white"),
                   block("Windscreen", (0, 1.85, 3.86), (2.1, 0.7, 0.04), "glass"),
                   block("Stripe", (0, 1.0, -0.8), (2.42, 0.2, 5.62), "line_yellow"),
                   obj("Arm", (-1.2, 2.4, 0), children=[
                       block("Boom", (-0.5, 0, 0), (1.0, 0.18, 0.22), "metal"),
                       obj("Hooks", (-1.0, -0.9, 0), children=[
                           block("Fork", (0, 0.45, 0), (0.12, 0.9, 0.5), "metal")])])] + wheels(1.0, 0.5, 2.2))


def collection_point(level, index, z, next_destination=None, civilian=None):
    """A truck at x = 3.6, its bin and rubbish by the route, the trigger zone
    the player drives into, and a side camera for the lift."""
    p = level.name
    name = "Truck%d" % index
    truck_path = "%s/%s" % (p if index == 1 else p + "/NextObjective", name)
    parent = p if index == 1 else p + "/NextObjective"
    pieces = [
        garbage_truck(parent, name, (3.6, 0, z), next_destination, civilian),
        obj(name + "Bin", (1.45, 0, z), children=[
            block("Can", (0, 0.55, 0), (0.7, 1.1, 0.7), "paint_blue", "cylinder"),
            block("Lid", (0, 1.13, 0), (0.76, 0.06, 0.76), "paint_black", "cylinder")]),
        obj(name + "Garbage", (1.3, 0, z + 1.0), children=[
            block("Bag1", (0, 0.22, 0), (0.5, 0.44, 0.5), "paint_black", "sphere"),
            block("Bag2", (0.35, 0.18, 0.4), (0.4, 0.36, 0.4), "paint_black", "sphere")]),
        obj(name + "Zone", (0, 0.6, z), comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 1.2, 2.0]},
            {"type": "MissionTrigger", "gpm": "GameManager", "freezePlayer": True, "hideGameView": True,
             "onPlayerEnter": [{"target": truck_path + ":GarbageTruck", "method": "pickUpGarbage"}] +
                              ([{"target": truck_path + ":GarbageTruck", "method": "CivilianReturn"}] if civilian else [])}],
            children=[block("Pad", (0, -0.59, 0), (3.0, 0.02, 2.0), "spot_glow")]),
        # Below the gameplay camera: it shows only while the lift hides that one.
        obj(name + "LiftCam", (-4.5, 4.5, z - 7.0), (24, 49, 0), comps=[{"type": "Camera", "depth": -3 + index}]),
    ]
    return pieces


def mission_level(level, rng):
    """Two collection points up a walled street: the first opens the second,
    whose pick-up completes the level."""
    p = level.name
    level.wall(-6, -3, -6, 50)
    level.wall(7, -3, 7, 50)
    level.wall(-6, 50, 7, 50)
    civilian = "%s/Civilian" % p
    level.children += collection_point(level, 1, 16.0, "%s/NextObjective" % p, civilian)
    level.children.append(obj("CivilianPath", children=[obj("Home", (-4.2, 0, 24.5)), obj("Kerb", (1.4, 0, 16.75))]))
    level.children.append(obj("CivilianReach", (1.45, 1.15, 16.35)))
    level.children.append(person("Civilian", (1.4, 0, 16.75), 180, "paint_orange", [
        {"type": "MyWayPoint", "path": "%s/CivilianPath" % p, "speed": 2.0, "minDistance": 0.2, "go": False},
        {"type": "IKHandling", "IKTarget": "%s/CivilianReach" % p}], ik=True))
    level.children.append(obj("NextObjective", active=False, children=collection_point(level, 2, 38.0)))
    level.point(0, 16.0)
    level.point(0, 38.0)
    level.point(0, 44.0)
    level.finish = "mission"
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
                {"type": "Obstacles", "gpm": "GameManager", "materialToRender": "blink_red", "isAnimator": True}])]),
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


def build_own_layout(level, rng):
    SPECIAL[level.number](level, rng)


def decorate(level):
    """What every level of the range gets on top of its layout."""
    if not FIRST <= level.number <= LAST:
        return
    level.children.append(ground_arrows(level.name))
    if level.spot and level.number != MISSION_LEVEL:
        level.children.append(spot_marker(level.name, level.spot))
    if not has_own_layout(level.number):
        level.children += roadside(level)
