from scene_json import obj

def showroom_materials():
    return [{"name": "menu-floor", "colour": [0.22, 0.23, 0.26, 1], "texture": "concrete"},
            {"name": "menu-stand", "colour": [0.5, 0.52, 0.56, 1]},
            {"name": "menu-stand-ring", "colour": [0.2, 0.75, 1.0, 1], "emissive": True},
            {"name": "menu-wall", "colour": [0.16, 0.18, 0.23, 1]}]

def box(name, pos, scale, mat, mesh="box", rot=None):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [mat]}]}
    if rot: o["rotation"] = rot
    return o

def camera(pos, rot, fov=50, sky=(0.47, 0.68, 0.9, 1)):
    return obj("Main Camera", [{"type": "Camera", "fieldOfView": fov, "clearColour": list(sky)}, {"type": "AudioListener"}],
               position=list(pos), rotation=list(rot))

def sun(rot=(50, -30, 0), intensity=1.1):
    return obj("Sun", [{"type": "Light", "kind": "directional", "colour": [1, 0.97, 0.9], "intensity": intensity}], rotation=list(rot))

def showroom_floor():
    return obj("Showroom", None, [
        box("Floor", (0, -0.05, 0), (60, 0.1, 60), "menu-floor"),
        box("BackWall", (0, 8, 12), (60, 16, 0.4), "menu-wall"),
        box("StandBase", (0, 0.08, 0), (7.2, 0.16, 7.2), "menu-stand", "cylinder"),
        box("StandRing", (0, 0.02, 0), (7.6, 0.04, 7.6), "menu-stand-ring", "cylinder")])

def scenery_materials():
    """The paint the levels' own pieces and their surround ask for by name."""
    return [{"name": "asphalt", "colour": [0.58, 0.58, 0.6, 1], "texture": "asphalt"},
            {"name": "pavement", "colour": [0.66, 0.65, 0.63, 1], "texture": "concrete", "tiling": [0.5, 0.5]},
            {"name": "parking_lines", "colour": [1, 1, 1, 1], "texture": "parking_lines"},
            {"name": "line_white", "colour": [0.95, 0.95, 0.92, 1]},
            {"name": "grass", "colour": [1, 1, 1, 1], "texture": "grass"}]

BAY_WIDTH = 2.8

def parked(name, model, x, z):
    return obj(name, [{"type": "MeshRenderer", "model": "Models/traffic/" + model}], position=[x, 0, z])

def dusk_lot(rows, seed):
    """A lot dressed as the levels are (LotSurround builds its asphalt, kerbs,
    lamps, trees and buildings round the bays), seen at dusk with its lamps lit,
    the sun low ahead on the right.
    `rows` are rows of bays across the view, farthest first, each entered
    from the camera's side: (z, bay count, {bay index: parked car's model})."""
    pieces, number = [], 0
    for z, count, cars in rows:
        for i in range(count):
            number += 1
            x = (i - (count - 1) / 2) * BAY_WIDTH
            pieces.append({"include": "Levels/Props/Bay", "name": "Bay%d" % number, "position": [x, 0, z]})
            if i in cars:
                pieces.append(parked("Parked%d" % number, cars[i], x, z))
    return [sun((7, 215, 0), 0.8),
            obj("Dusk", [{"type": "Environment", "timeOfDay": "dusk", "fogStart": 40, "fogEnd": 160}]),
            obj("Verge", [{"type": "MeshRenderer", "materials": ["grass"], "castShadows": False}],
                position=[0, -0.52, 0], scale=[400, 1, 400]),
            obj("Scenery", [{"type": "LotSurround", "lot": "Scenery/Lot", "lotSeed": seed, "bayMarking": "parking_lines"}],
                [obj("Lot", None, pieces)])]

def spot_lights():
    return [obj("KeyLight", [{"type": "Light", "kind": "point", "colour": [1, 0.95, 0.85], "intensity": 2.0, "range": 16}], position=[-4, 5, -3]),
            obj("FillLight", [{"type": "Light", "kind": "point", "colour": [0.7, 0.85, 1], "intensity": 1.4, "range": 16}], position=[5, 4, -2])]
