#!/usr/bin/env python3
"""Writes the game's models to Assets/Models as glTF 2.0 (.gltf with a .bin beside it).

    tools/models/make_models.py            # writes every model
    tools/models/make_models.py --list     # names them

Every model stands on y = 0 with its origin at its centre on the ground,
faces +z (forward) in the game's coordinates, and is measured in metres.
Moving parts are separate named nodes whose origin is their pivot.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gltf_writer import (Material, Mesh, Node, box, cylinder, profile_solid, section_ring_z,  # noqa: E402
                         write_gltf, write_png)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
MODELS = os.path.join(ROOT, 'Assets', 'Models')
NOTE = 'tools/models/make_models.py'

# ---- vehicles ----------------------------------------------------------------

# Shape of a vehicle: overall size, wheels (the tyres' outer faces just
# outside the body's sides: track = width - tyre width + 0.02), and where the cabin's glass begins
# and ends along z (fractions of the length from the rear: rear-window base,
# roof rear, roof front, windscreen base), the belt line and bonnet heights.
VEHICLES = [
    # name, paint sRGB, length, width, height, wheelbase, track, wheel radius, tyre width,
    # cabin (rear base, roof rear, roof front, windscreen base), belt, bonnet, boot, style
    ('hatchback', (0.96, 0.74, 0.10), 3.90, 1.74, 1.48, 2.45, 1.56, 0.31, 0.20,
     (0.03, 0.10, 0.62, 0.74), 0.92, 0.86, 0.92, 'car'),
    ('saloon', (0.12, 0.30, 0.78), 4.60, 1.80, 1.44, 2.70, 1.61, 0.32, 0.21,
     (0.18, 0.30, 0.62, 0.74), 0.90, 0.84, 0.90, 'car'),
    ('estate', (0.16, 0.52, 0.30), 4.70, 1.82, 1.50, 2.75, 1.63, 0.32, 0.21,
     (0.03, 0.07, 0.62, 0.73), 0.92, 0.85, 0.92, 'car'),
    ('suv', (0.32, 0.34, 0.37), 4.60, 1.94, 1.78, 2.75, 1.71, 0.38, 0.25,
     (0.03, 0.08, 0.64, 0.74), 1.12, 1.05, 1.12, 'car'),
    ('pickup', (0.10, 0.42, 0.47), 5.30, 1.94, 1.82, 3.20, 1.71, 0.38, 0.25,
     (0.40, 0.42, 0.62, 0.71), 1.12, 1.08, 1.00, 'pickup'),
    ('van', (0.93, 0.93, 0.90), 5.00, 1.96, 2.10, 3.10, 1.75, 0.34, 0.23,
     (0.02, 0.03, 0.74, 0.82), 1.10, 1.02, 1.10, 'van'),
    ('sports', (0.86, 0.06, 0.05), 4.40, 1.90, 1.20, 2.60, 1.66, 0.33, 0.26,
     (0.14, 0.32, 0.55, 0.68), 0.78, 0.66, 0.78, 'car'),
]

# Parked and traffic cars: a player vehicle's body (by name) in other colours.
TRAFFIC = [('compact_blue', 'hatchback', (0.20, 0.36, 0.70)), ('compact_red', 'hatchback', (0.70, 0.10, 0.10)),
           ('compact_silver', 'hatchback', (0.72, 0.74, 0.76)), ('compact_green', 'hatchback', (0.30, 0.55, 0.25)),
           ('taxi', 'hatchback', (0.98, 0.80, 0.12)), ('sedan_white', 'saloon', (0.94, 0.94, 0.92)),
           ('estate_maroon', 'estate', (0.45, 0.10, 0.14)), ('van_blue', 'van', (0.22, 0.34, 0.62))]


def vehicle_materials(paint):
    return [Material('paint', paint, metallic=0.3, roughness=0.35),
            Material('glass', (0.16, 0.22, 0.28), metallic=0.1, roughness=0.1),
            Material('trim', (0.12, 0.12, 0.13), roughness=0.8),
            Material('tyre', (0.07, 0.07, 0.07), roughness=0.95),
            Material('rim', (0.78, 0.79, 0.80), metallic=0.8, roughness=0.3),
            Material('headlight', (0.95, 0.95, 0.88), roughness=0.2),
            Material('brake_light', (0.55, 0.04, 0.04), roughness=0.3),
            Material('reverse_light', (0.86, 0.86, 0.86), roughness=0.3),
            Material('plate', (0.95, 0.95, 0.92), roughness=0.6)]


def wheel_mesh(radius, width, outward):
    """A wheel about its own centre, the axle along x; `outward` is +1 or -1 (the rim's side)."""
    m = Mesh()
    profile_solid(m, 'tyre', 'x', (0, 0, 0),
                  [(-width / 2, radius * 0.72), (-width / 2 + 0.03, radius * 0.97), (-width / 2 + 0.05, radius),
                   (width / 2 - 0.05, radius), (width / 2 - 0.03, radius * 0.97), (width / 2, radius * 0.72)], 16)
    cylinder(m, 'rim', 'x', (outward * (width / 2 - 0.005), 0, 0), radius * 0.66, 0.03, 10)
    cylinder(m, 'trim', 'x', (outward * (width / 2 + 0.01), 0, 0), radius * 0.2, 0.03, 6)
    return m


def wheel_nodes(wheelbase, track, radius, width, rear_offset=0.0):
    front, rear = wheelbase / 2 + rear_offset, -wheelbase / 2 + rear_offset
    side = track / 2
    return [Node('WheelFL', (-side, radius, front), wheel_mesh(radius, width, -1)),
            Node('WheelFR', (side, radius, front), wheel_mesh(radius, width, 1)),
            Node('WheelRL', (-side, radius, rear), wheel_mesh(radius, width, -1)),
            Node('WheelRR', (side, radius, rear), wheel_mesh(radius, width, 1))]


def light_pair(material, z, y, half_span, size):
    m = Mesh()
    for x in (-half_span, half_span):
        box(m, material, (x, y, z), size, 0.01)
    return m


def lower_body(m, length, width, clearance, belt, bonnet, boot, cabin_front_z, cabin_rear_z):
    """The painted body below the windows, from the rear bumper to the nose."""
    half = width / 2
    rear, front = -length / 2, length / 2
    rings = [section_ring_z(rear, clearance + 0.12, boot - 0.06, half - 0.12, half - 0.16, 0.06),
             section_ring_z(rear + 0.14, clearance, boot, half, half - 0.06, 0.08),
             section_ring_z(cabin_rear_z, clearance, belt, half, half - 0.05, 0.08),
             section_ring_z(cabin_front_z, clearance, belt, half, half - 0.05, 0.08),
             section_ring_z(front - 0.28, clearance, bonnet, half, half - 0.08, 0.08),
             section_ring_z(front, clearance + 0.12, bonnet - 0.12, half - 0.14, half - 0.2, 0.06)]
    m.loft('paint', rings)


def greenhouse(m, width, belt, roof, zs):
    """Windows: a tapered glass cabin, with a painted roof and pillars."""
    half = width / 2 - 0.07
    top = half * 0.8
    rear_base, roof_rear, roof_front, screen_base = zs
    m.loft('glass', [section_ring_z(rear_base, belt - 0.04, belt + 0.01, half, half, 0.02),
                     section_ring_z(roof_rear, belt - 0.04, roof - 0.05, half, top, 0.04),
                     section_ring_z(roof_front, belt - 0.04, roof - 0.05, half, top, 0.04),
                     section_ring_z(screen_base, belt - 0.04, belt + 0.01, half, half, 0.02)])
    m.loft('paint', [section_ring_z(roof_rear - 0.03, roof - 0.07, roof, top + 0.02, top - 0.04, 0.03),
                     section_ring_z(roof_front + 0.03, roof - 0.07, roof, top + 0.02, top - 0.04, 0.03)])
    middle = (roof_rear + roof_front) / 2
    for x in (-1, 1):
        box(m, 'paint', (x * (half + top) / 2 * 1.01, (belt + roof) / 2, middle), (0.06, roof - belt - 0.05, 0.1))


def vehicle(name, paint, length, width, height, wheelbase, track, radius, tyre_width, cabin, belt, bonnet, boot,
            style):
    clearance = radius * 0.62
    zs = [-length / 2 + f * length for f in cabin]
    body = Mesh()
    lower_body(body, length, width, clearance, belt, bonnet, boot, zs[3], zs[0])
    greenhouse(body, width, belt, height, zs)
    half = width / 2
    if style == 'van':
        # The load box behind the seats: panels where a car has windows.
        box(body, 'paint', (0, (belt + height) / 2 - 0.02, (-length / 2 + zs[2] - 0.5) / 2),
            (width - 0.16, height - belt + 0.02, zs[2] - 0.5 + length / 2 - 0.02), 0.05)
    if style == 'pickup':
        bed_rear, bed_front = -length / 2 + 0.15, zs[0] - 0.05
        bed_len = bed_front - bed_rear
        for x in (-1, 1):
            box(body, 'paint', (x * (half - 0.06), boot + 0.22, (bed_rear + bed_front) / 2), (0.1, 0.46, bed_len), 0.02)
        box(body, 'paint', (0, boot + 0.22, bed_rear + 0.05), (width - 0.1, 0.46, 0.1), 0.02)
        box(body, 'trim', (0, boot + 0.01, (bed_rear + bed_front) / 2), (width - 0.22, 0.04, bed_len - 0.1))
    # Bumpers, grille, number plates, mirrors.
    for sign in (1, -1):
        box(body, 'trim', (0, clearance + 0.12, sign * (length / 2 - 0.06)), (width - 0.12, 0.2, 0.14), 0.04)
        box(body, 'plate', (0, clearance + 0.26, sign * length / 2), (0.5, 0.12, 0.02))
    box(body, 'trim', (0, bonnet - 0.2, length / 2 - 0.06), (width * 0.42, 0.14, 0.08), 0.02)
    # Mirrors folded close to the doors: they stand 4 cm proud, which the
    # car's collision box (sized to the whole model) covers.
    for x in (-1, 1):
        box(body, 'paint', (x * (half + 0.02), belt + 0.08, zs[3] - 0.12), (0.04, 0.1, 0.16), 0.01)
    # The lamps stand 2 cm proud of the body's tapered ends, so they show.
    lamp_y = bonnet - 0.12
    tail_y = boot - 0.14
    lamp_span = half - 0.28
    nodes = [Node('Body', (0, 0, 0), body)] + wheel_nodes(wheelbase, track, radius, tyre_width) + [
        Node('Headlights', (0, 0, 0), light_pair('headlight', length / 2 - 0.03, lamp_y, lamp_span, (0.34, 0.1, 0.1))),
        Node('BrakeLights', (0, 0, 0), light_pair('brake_light', -length / 2 + 0.03, tail_y, lamp_span,
                                                  (0.3, 0.12, 0.1))),
        Node('ReverseLights', (0, 0, 0), light_pair('reverse_light', -length / 2 + 0.03, tail_y - 0.11,
                                                    lamp_span + 0.06, (0.14, 0.07, 0.1)))]
    return Node(name.capitalize(), (0, 0, 0), None, nodes)


def vehicle_table_row(row):
    name, _, length, width, height, wheelbase, track, radius = row[:8]
    return '| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |' % (name, length, width, height, wheelbase, track, radius)


def write_notes(path):
    lines = ['# Models', '',
             'Written by `tools/models/make_models.py`. Each model is in metres, stands on the ground',
             'with its origin at the centre of its footprint and faces +z; a moving part (the boom',
             'gate\'s `boom_arm`) has its origin at its pivot. Every vehicle has these nodes: `Body`, the wheels',
             '`WheelFL`, `WheelFR`, `WheelRL`, `WheelRR` (origin at the wheel centre, axle along x),',
             '`Headlights`, `BrakeLights` and `ReverseLights` (each with its own material).',
             'The wheel centres are at (+-track/2, wheel radius, +-wheelbase/2).', '',
             '# Vehicles', '',
             'Player vehicles, in the showroom\'s order (vehicle 1 to 7):', '',
             '| Model | Length m | Width m | Height m | Wheelbase m | Track m | Wheel radius m |',
             '|---|---|---|---|---|---|---|']
    lines += [vehicle_table_row(row) for row in VEHICLES]
    lines += ['', 'Under a `VehicleController`, set its wheel track, axles (+-wheelbase/2) and wheel radius',
              'from this table and put the model on a child of the car at y = axleHeightMetres - 0.3 -',
              'wheel radius (0.3 m is the suspension\'s rest length), as the Sandbox scene does with the',
              'sports car; the controller then turns the model\'s wheels and lights its lamps.']
    lines += ['', 'Parked and traffic cars (`Models/traffic/`), with the nodes of the vehicle whose shape',
              'they have: ' + ', '.join('`%s` (%s)' % (n, shape) for n, shape, _ in TRAFFIC) + '.', '',
              '# The garbage truck', '',
              '`Models/truck/garbage_truck`: 8.2 m long, 2.44 m wide, 3.25 m high; front axle at z = 2.5,',
              'rear axle at z = -1.9, track 2.0 m, wheel radius 0.5 m. Its lifting arm `LiftArm` pivots',
              'about x at its joint on the rear of the body (2.9 m up) and carries `LiftFork` (pivot at the',
              'arm\'s end, 1.65 m below the joint).', '',
              '# The civilian', '',
              '`Models/people/civilian`: 1.75 m tall, facing +z. Each limb node has its origin at its',
              'joint and hangs along -y: `Hips` (0.96 m up) > `Spine` > `Head`, `LeftUpperArm` >',
              '`LeftLowerArm` > `LeftHand` (and `Right...`), `LeftUpperLeg` > `LeftLowerLeg` > `LeftFoot`',
              '(and `Right...`).', '',
              '# Props', '',
              '`Models/props/`: ' + ', '.join('`%s`' % n for n in PROPS) + '. See each function\'s',
              'comment in the tool for its size.', '']
    with open(path, 'w') as f:
        f.write('\n'.join(lines))


# ---- the garbage truck -------------------------------------------------------

def garbage_truck():
    length, width, radius, track, wheelbase = 8.2, 2.44, 0.5, 2.0, 4.4
    front, rear = length / 2, -length / 2
    cab = Mesh()
    cab.loft('paint', [section_ring_z(front - 2.0, 0.7, 2.9, 1.2, 1.1, 0.1),
                       section_ring_z(front - 0.25, 0.7, 2.9, 1.2, 1.1, 0.1),
                       section_ring_z(front, 0.8, 2.6, 1.16, 1.05, 0.1)])
    box(cab, 'glass', (0, 2.25, front - 0.2), (2.0, 0.75, 0.3), 0.03)
    for x in (-1, 1):
        box(cab, 'glass', (x * 1.18, 2.3, front - 1.0), (0.1, 0.6, 0.9))
    box(cab, 'trim', (0, 0.75, front - 0.03), (2.3, 0.3, 0.18), 0.04)
    body = Mesh()
    body.extend(cab)
    box(body, 'trim', (0, 0.85, -0.4), (1.0, 0.3, length - 0.6))
    box(body, 'container', (0, 2.05, rear + 2.85), (width, 2.3, 5.5), 0.08)
    box(body, 'paint', (0, 1.75, rear + 0.4), (width - 0.1, 1.9, 0.8), 0.1)
    for z in (rear + 1.2, rear + 2.6, rear + 4.0):
        box(body, 'trim', (0, 3.22, z), (width + 0.04, 0.06, 0.12))
    arm = Mesh()
    for x in (-1, 1):
        box(arm, 'metal', (x * 1.3, -0.8, -0.1), (0.14, 1.8, 0.18), 0.02)
    box(arm, 'metal', (0, -1.65, -0.1), (2.7, 0.14, 0.18), 0.02)
    fork = Mesh()
    for x in (-0.5, 0.5):
        box(fork, 'metal', (x, 0, -0.45), (0.12, 0.08, 0.9), 0.02)
    wheels = wheel_nodes(wheelbase, track, radius, 0.34, rear_offset=0.3)
    lights = [Node('Headlights', (0, 0, 0), light_pair('headlight', front - 0.02, 1.0, 0.9, (0.3, 0.16, 0.06))),
              Node('BrakeLights', (0, 0, 0), light_pair('brake_light', rear + 0.0, 1.0, 1.0, (0.2, 0.2, 0.06)))]
    lift = Node('LiftArm', (0, 2.9, rear + 0.1), arm, [Node('LiftFork', (0, -1.65, -0.1), fork)])
    return Node('GarbageTruck', (0, 0, 0), None, [Node('Body', (0, 0, 0), body), lift] + wheels + lights)


# ---- the civilian ------------------------------------------------------------

def limb(material, length, thickness, depth=None):
    """A limb hanging from its pivot at the origin down to -length."""
    m = Mesh()
    box(m, material, (0, -length / 2, 0), (thickness, length, depth or thickness), thickness * 0.25)
    return m


def civilian():
    def arm(side):
        x = side * 0.24
        name = 'Left' if side < 0 else 'Right'
        hand = Node(name + 'Hand', (0, -0.27, 0), limb('skin', 0.16, 0.08, 0.05))
        lower = Node(name + 'LowerArm', (0, -0.29, 0), limb('shirt', 0.27, 0.085), [hand])
        return Node(name + 'UpperArm', (x, 0.52, 0), limb('shirt', 0.29, 0.1), [lower])

    def leg(side):
        name = 'Left' if side < 0 else 'Right'
        foot_mesh = Mesh()
        box(foot_mesh, 'shoes', (0, -0.04, 0.06), (0.11, 0.08, 0.26), 0.02)
        foot = Node(name + 'Foot', (0, -0.42, 0), foot_mesh)
        lower = Node(name + 'LowerLeg', (0, -0.44, 0), limb('trousers', 0.42, 0.12), [foot])
        return Node(name + 'UpperLeg', (side * 0.1, -0.02, 0), limb('trousers', 0.44, 0.15), [lower])

    pelvis = Mesh()
    box(pelvis, 'trousers', (0, -0.03, 0), (0.36, 0.16, 0.22), 0.04)
    torso = Mesh()
    torso.loft('shirt', [section_ring_z(-0.11, 0.0, 0.58, 0.17, 0.21, 0.04),
                         section_ring_z(0.11, 0.0, 0.58, 0.17, 0.21, 0.04)])
    box(torso, 'skin', (0, 0.62, 0), (0.09, 0.08, 0.09))
    head = Mesh()
    box(head, 'skin', (0, 0.12, 0), (0.2, 0.24, 0.22), 0.05)
    box(head, 'hair', (0, 0.22, -0.02), (0.21, 0.07, 0.22), 0.03)
    spine = Node('Spine', (0, 0.08, 0), torso, [Node('Head', (0, 0.64, 0), head), arm(-1), arm(1)])
    hips = Node('Hips', (0, 0.96, 0), pelvis, [spine, leg(-1), leg(1)])
    return Node('Civilian', (0, 0, 0), None, [hips])


CIVILIAN_MATERIALS = [Material('skin', (0.86, 0.66, 0.52)), Material('shirt', (0.25, 0.45, 0.75)),
                      Material('trousers', (0.22, 0.22, 0.28)), Material('shoes', (0.15, 0.1, 0.08)),
                      Material('hair', (0.2, 0.13, 0.08))]

# ---- props -------------------------------------------------------------------

PROP_MATERIALS = {
    'orange': Material('orange', (0.95, 0.42, 0.08)), 'white': Material('white', (0.95, 0.95, 0.95)),
    'red': Material('red', (0.8, 0.1, 0.08)), 'metal': Material('metal', (0.55, 0.57, 0.6), metallic=0.7),
    'dark': Material('dark', (0.16, 0.16, 0.17)), 'amber': Material('amber', (0.95, 0.7, 0.1)),
    'concrete': Material('concrete', (0.7, 0.69, 0.66)), 'kerb': Material('kerb', (0.82, 0.82, 0.8)),
    'lamp': Material('lamp', (1.0, 0.95, 0.8), emissive=True), 'bark': Material('bark', (0.4, 0.27, 0.16)),
    'leaves': Material('leaves', (0.22, 0.5, 0.2)), 'leaves_dark': Material('leaves_dark', (0.16, 0.4, 0.16)),
    'green': Material('green', (0.2, 0.42, 0.25)), 'sign_blue': Material('sign_blue', (0.1, 0.3, 0.75)), 'wood': Material('wood', (0.6, 0.45, 0.3)),
    'facade': Material('facade', (1.0, 1.0, 1.0), texture='facade.png'),
    'roof': Material('roof', (0.35, 0.35, 0.37)), 'brick': Material('brick', (0.62, 0.32, 0.24)),
    'container': Material('container', (0.2, 0.5, 0.25)), 'paint': Material('paint', (0.95, 0.95, 0.92)),
    'glass': Material('glass', (0.16, 0.22, 0.28), roughness=0.1), 'trim': Material('trim', (0.12, 0.12, 0.13)),
}


def cone():
    m = Mesh()
    box(m, 'orange', (0, 0.025, 0), (0.6, 0.05, 0.6), 0.02)
    profile_solid(m, 'orange', 'y', (0, 0, 0), [(0.05, 0.24), (0.38, 0.16)], 12)
    profile_solid(m, 'white', 'y', (0, 0, 0), [(0.38, 0.16), (0.52, 0.115)], 12)
    profile_solid(m, 'orange', 'y', (0, 0, 0), [(0.52, 0.115), (0.78, 0.035), (0.8, 0.02)], 12)
    return Node('Cone', (0, 0, 0), m)


def striped_beam(m, length, y, thickness, depth, x0=0.0, stripes=6):
    step = length / stripes
    for i in range(stripes):
        box(m, 'red' if i % 2 == 0 else 'white', (x0 + (i + 0.5) * step, y, 0), (step, thickness, depth), 0.01)


def barrier():
    m = Mesh()
    striped_beam(m, 3.0, 0.7, 0.3, 0.16, -1.5)
    for x in (-1.3, 1.3):
        for z in (-1, 1):
            m.loft('metal', [[(x - 0.04, 0.0, z * 0.25 - 0.03), (x + 0.04, 0.0, z * 0.25 - 0.03),
                              (x + 0.04, 0.0, z * 0.25 + 0.03), (x - 0.04, 0.0, z * 0.25 + 0.03)],
                             [(x - 0.04, 0.86, -0.03), (x + 0.04, 0.86, -0.03), (x + 0.04, 0.86, 0.03),
                              (x - 0.04, 0.86, 0.03)]])
        box(m, 'dark', (x, 0.03, 0), (0.12, 0.06, 0.6), 0.02)
    return Node('Barrier', (0, 0, 0), m)


def boom_post():
    m = Mesh()
    box(m, 'amber', (0, 0.55, 0), (0.5, 1.1, 0.5), 0.05)
    box(m, 'dark', (0, 1.13, 0), (0.56, 0.06, 0.56), 0.02)
    box(m, 'dark', (0, 0.02, 0), (0.6, 0.04, 0.6))
    box(m, 'lamp', (0, 0.9, 0.255), (0.14, 0.14, 0.02))
    return Node('BoomPost', (0, 0, 0), m)


def boom_arm():
    """The boom, its pivot at the origin, reaching 6.2 m along +x."""
    m = Mesh()
    striped_beam(m, 6.2, 0, 0.14, 0.12, 0.1, 8)
    box(m, 'dark', (0, 0, 0), (0.3, 0.3, 0.2), 0.04)
    return Node('Boom', (0, 0, 0), m)


def sliding_gate():
    """A 2.4 m gate panel on castors, its lamp on top, standing on its own origin."""
    m = Mesh()
    box(m, 'metal', (0, 0.55, 0), (2.4, 0.08, 0.12), 0.02)
    box(m, 'metal', (0, 0.92, 0), (2.4, 0.08, 0.12), 0.02)
    for x in (-1.16, 1.16):
        box(m, 'metal', (x, 0.55, 0), (0.08, 0.8, 0.12), 0.02)
    striped_beam(m, 2.24, 0.735, 0.3, 0.06, -1.12, 5)
    for x in (-0.9, 0.9):
        box(m, 'dark', (x, 0.1, 0), (0.1, 0.1, 0.3))
        cylinder(m, 'dark', 'x', (x, 0.07, 0.0), 0.07, 0.06, 8)
    box(m, 'dark', (0, 1.0, 0), (0.14, 0.06, 0.14))
    profile_solid(m, 'lamp', 'y', (0, 0, 0), [(1.03, 0.09), (1.12, 0.1), (1.2, 0.05)], 8)
    return Node('SlidingGate', (0, 0, 0), m)


def gate_rail():
    """The 9 m track a sliding gate runs on, along x."""
    m = Mesh()
    box(m, 'amber', (0, 0.01, 0), (9.0, 0.02, 0.3))
    box(m, 'metal', (0, 0.03, 0), (9.0, 0.03, 0.06), 0.01)
    return Node('GateRail', (0, 0, 0), m)


def parking_sign():
    """A 2.75 m post with a 0.8 m blue panel, a white P on its front (-z: it faces the driver coming in)."""
    m = Mesh()
    cylinder(m, 'metal', 'y', (0, 1.2, 0), 0.05, 2.4, 8)
    box(m, 'sign_blue', (0, 2.35, -0.06), (0.8, 0.8, 0.05), 0.03)
    for centre, size in (((-0.09, 2.35), (0.08, 0.5)), ((0.02, 2.56), (0.22, 0.08)), ((0.02, 2.36), (0.22, 0.08)),
                         ((0.12, 2.46), (0.08, 0.2))):
        box(m, 'white', (centre[0], centre[1], -0.09), (size[0], size[1], 0.01))
    return Node('ParkingSign', (0, 0, 0), m)


def bollard():
    m = Mesh()
    cylinder(m, 'dark', 'y', (0, 0.45, 0), 0.1, 0.9, 10)
    cylinder(m, 'white', 'y', (0, 0.72, 0), 0.105, 0.08, 10)
    profile_solid(m, 'dark', 'y', (0, 0, 0), [(0.9, 0.1), (0.96, 0.07), (0.98, 0.02)], 10)
    return Node('Bollard', (0, 0, 0), m)


def lamp_post():
    """5 m pole; the lamp head hangs 1.2 m forward (+z) at 4.85 m."""
    m = Mesh()
    box(m, 'dark', (0, 0.1, 0), (0.32, 0.2, 0.32), 0.03)
    cylinder(m, 'metal', 'y', (0, 2.5, 0), 0.09, 4.8, 8, 0.06)
    box(m, 'metal', (0, 4.95, 0.6), (0.08, 0.08, 1.3), 0.02)
    box(m, 'dark', (0, 4.92, 1.2), (0.5, 0.14, 0.32), 0.04)
    box(m, 'lamp', (0, 4.84, 1.2), (0.42, 0.03, 0.26))
    return Node('LampPost', (0, 0, 0), m)


def bin_():
    m = Mesh()
    m.loft('green', [[(-0.28, 0.05, -0.3), (0.28, 0.05, -0.3), (0.28, 0.05, 0.3), (-0.28, 0.05, 0.3)],
                     [(-0.32, 0.95, -0.34), (0.32, 0.95, -0.34), (0.32, 0.95, 0.34), (-0.32, 0.95, 0.34)]])
    box(m, 'dark', (0, 0.99, 0), (0.7, 0.08, 0.74), 0.02)
    for x in (-0.22, 0.22):
        cylinder(m, 'dark', 'x', (x, 0.06, -0.3), 0.06, 0.05, 8)
    return Node('Bin', (0, 0, 0), m)


def tree():
    m = Mesh()
    cylinder(m, 'bark', 'y', (0, 1.2, 0), 0.2, 2.4, 7, 0.13)
    profile_solid(m, 'leaves', 'y', (0, 0, 0), [(1.6, 0.3), (2.1, 1.35), (2.9, 1.5), (3.6, 1.0), (3.9, 0.2)], 9)
    profile_solid(m, 'leaves_dark', 'y', (0.2, 0, 0.15), [(3.3, 0.3), (3.7, 0.9), (4.4, 0.8), (4.9, 0.1)], 7)
    return Node('Tree', (0, 0, 0), m)


def fence():
    """A 2 m fence panel along x."""
    m = Mesh()
    for x in (-1.0, 1.0):
        box(m, 'wood', (x, 0.6, 0), (0.1, 1.2, 0.1), 0.02)
    for y in (0.35, 0.95):
        box(m, 'wood', (0, y, 0), (2.0, 0.09, 0.04))
    for i in range(9):
        box(m, 'wood', (-0.88 + i * 0.22, 0.58, 0.04), (0.14, 1.05, 0.02), 0.01)
    return Node('Fence', (0, 0, 0), m)


def curb():
    """A 1 m kerb stone along x, 0.3 wide, 0.15 high."""
    m = Mesh()
    box(m, 'kerb', (0, 0.075, 0), (1.0, 0.15, 0.3), 0.03)
    return Node('Curb', (0, 0, 0), m)


def wall():
    """A 1 m wall along x, 1 m high, 0.4 thick, with a coping."""
    m = Mesh()
    box(m, 'concrete', (0, 0.47, 0), (1.0, 0.94, 0.36), 0.02)
    box(m, 'kerb', (0, 0.97, 0), (1.0, 0.06, 0.4), 0.015)
    return Node('Wall', (0, 0, 0), m)


def ramp():
    """A 4 m ramp rising along +z to 0.5 m, 3 m wide."""
    m = Mesh()
    section = [(-1.5, 0.0, -2.0), (1.5, 0.0, -2.0), (1.5, 0.0, 2.0), (1.5, 0.5, 2.0), (-1.5, 0.5, 2.0),
               (-1.5, 0.0, 2.0)]
    m.face('concrete', [section[0], section[1], section[3], section[4]], (0, 0.1, 1.0))
    m.face('concrete', [section[0], section[1], section[2], section[5]], (0, 0.1, 1.0))
    m.face('concrete', [section[2], section[3], section[4], section[5]], (0, 0.1, 1.0))
    m.face('concrete', [section[1], section[2], section[3]], (0, 0.1, 1.0))
    m.face('concrete', [section[0], section[5], section[4]], (0, 0.1, 1.0))
    for x in (-1.45, 1.45):
        box(m, 'amber', (x, 0.26, 1.9), (0.1, 0.04, 0.16))
    return Node('Ramp', (0, 0, 0), m)


def building(name, width, depth, height, facade):
    m = Mesh()
    box(m, facade, (0, height / 2, 0), (width, height, depth))
    box(m, 'roof', (0, height + 0.25, 0), (width + 0.2, 0.5, depth + 0.2), 0.05)
    box(m, 'dark', (0, 1.2, depth / 2 + 0.05), (2.0, 2.4, 0.1))
    box(m, 'roof', (0, 2.6, depth / 2 + 0.5), (3.0, 0.12, 1.0))
    return Node(name, (0, 0, 0), m)


def facade_pixel(x, y):
    """Windows in a 3 m x 3 m tile (64 px): a glazed band with frames on a rendered wall."""
    in_window = 14 <= x % 64 < 50 and 14 <= y % 64 < 46
    frame = in_window and (x % 64 in (14, 15, 31, 32, 48, 49) or y % 64 in (14, 15, 44, 45))
    if frame:
        return (235, 235, 230)
    if in_window:
        shade = 60 + (y % 64 - 14) * 2
        return (shade // 2, shade // 2 + 14, shade)
    return (196, 186, 168) if (y // 4) % 2 else (188, 178, 160)


PROPS = {
    'cone': cone, 'barrier': barrier, 'boom_post': boom_post, 'boom_arm': boom_arm, 'sliding_gate': sliding_gate,
    'gate_rail': gate_rail, 'bollard': bollard,
    'lamp_post': lamp_post, 'parking_sign': parking_sign, 'bin': bin_, 'tree': tree, 'fence': fence, 'curb': curb, 'wall': wall, 'ramp': ramp,
    'office': lambda: building('Office', 16.0, 10.0, 12.0, 'facade'),
    'shop': lambda: building('Shop', 12.0, 8.0, 4.5, 'facade'),
    'garage': lambda: building('Garage', 8.0, 6.0, 3.0, 'brick'),
}


def used_materials(root, pool):
    names, stack = set(), [root]
    while stack:
        node = stack.pop()
        if node.mesh is not None:
            names.update(node.mesh.parts)
        stack.extend(node.children)
    return [m for m in pool if m.name in names]


def outputs():
    """(relative path without extension, root node, materials) of every model."""
    out = []
    for row in VEHICLES:
        out.append(('vehicles/' + row[0], vehicle(*row), vehicle_materials(row[1])))
    shapes = {row[0]: row for row in VEHICLES}
    for name, shape, colour in TRAFFIC:
        root = vehicle(*shapes[shape])
        root.name = name.title().replace('_', '')
        out.append(('traffic/' + name, root, vehicle_materials(colour)))
    truck_materials = vehicle_materials((0.92, 0.92, 0.88)) + [PROP_MATERIALS['container'], PROP_MATERIALS['metal']]
    out.append(('truck/garbage_truck', garbage_truck(), truck_materials))
    out.append(('people/civilian', civilian(), CIVILIAN_MATERIALS))
    for name, make in PROPS.items():
        out.append(('props/' + name, make(), list(PROP_MATERIALS.values())))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--list', action='store_true', help='name the models and write nothing')
    args = parser.parse_args()
    models = outputs()
    if args.list:
        for path, _, _ in models:
            print(path)
        return
    for path, root, materials in models:
        target = os.path.join(MODELS, path + '.gltf')
        os.makedirs(os.path.dirname(target), exist_ok=True)
        write_gltf(target, root, used_materials(root, materials), NOTE)
    write_png(os.path.join(MODELS, 'props', 'facade.png'), 64, 64, facade_pixel)
    write_notes(os.path.join(MODELS, 'README.md'))
    print('wrote %d models to %s' % (len(models), os.path.relpath(MODELS, ROOT)))


if __name__ == '__main__':
    main()
