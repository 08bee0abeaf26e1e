"""The seven player vehicles: their sizes, weights and handling, and their prefabs."""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# number, file name, display kind, paint colour, dims
VEHICLES = [
    # n, name,        paint,                 L,   W,    clear, body_h, cab_len, cab_h, cab_z, wheel_r, wheelbase, track, mass, lock
    (1, "Saloon",    (0.12, 0.22, 0.5, 1),   4.6, 1.80, 0.28, 0.6, 2.4, 0.5, -0.15, 0.32, 2.70, 1.54, 1450, 34),
    (2, "Hatchback", (0.86, 0.12, 0.1, 1),   3.9, 1.74, 0.26, 0.64, 2.2, 0.56, -0.4, 0.31, 2.45, 1.48, 1100, 36),
    (3, "Estate",    (0.12, 0.55, 0.3, 1),   4.7, 1.82, 0.28, 0.64, 3.1, 0.56, -0.5, 0.32, 2.75, 1.55, 1500, 34),
    (4, "Suv",       (0.75, 0.77, 0.8, 1),   4.6, 1.94, 0.42, 0.76, 2.8, 0.58, -0.35, 0.38, 2.75, 1.64, 1900, 34),
    (5, "Pickup",    (1.0, 0.5, 0.08, 1),    5.3, 1.94, 0.45, 0.76, 1.7, 0.6, 0.55, 0.38, 3.20, 1.64, 2100, 40),
    (6, "Van",       (0.95, 0.95, 0.93, 1),  5.0, 1.96, 0.3, 1.8, 0.0, 0.0, 0.0, 0.34, 3.10, 1.66, 2200, 36),
    (7, "Sports",    (0.98, 0.78, 0.08, 1),  4.4, 1.90, 0.16, 0.5, 1.9, 0.42, -0.35, 0.33, 2.60, 1.62, 1300, 33),
]

# True: the vehicles are drawn from their glTF models (Assets/Models/vehicles/),
# once the renderer draws models; False: from primitive parts of the same size.
USE_MODELS = True

def materials():
    return [] if USE_MODELS else [
        {
                "name": "veh-glass",
                "colour": [
                        0.12,
                        0.16,
                        0.22,
                        1
                ]
        },
        {
                "name": "veh-tyre",
                "colour": [
                        0.06,
                        0.06,
                        0.07,
                        1
                ]
        },
        {
                "name": "veh-trim",
                "colour": [
                        0.2,
                        0.21,
                        0.23,
                        1
                ]
        },
        {
                "name": "veh-headlight",
                "colour": [
                        1,
                        0.97,
                        0.82,
                        1
                ],
                "emissive": True
        },
        {
                "name": "veh-taillight",
                "colour": [
                        0.9,
                        0.08,
                        0.06,
                        1
                ],
                "emissive": True
        },
        {
                "name": "veh-paint-saloon",
                "colour": [
                        0.12,
                        0.22,
                        0.5,
                        1
                ]
        },
        {
                "name": "veh-paint-hatchback",
                "colour": [
                        0.86,
                        0.12,
                        0.1,
                        1
                ]
        },
        {
                "name": "veh-paint-estate",
                "colour": [
                        0.12,
                        0.55,
                        0.3,
                        1
                ]
        },
        {
                "name": "veh-paint-suv",
                "colour": [
                        0.75,
                        0.77,
                        0.8,
                        1
                ]
        },
        {
                "name": "veh-paint-pickup",
                "colour": [
                        1.0,
                        0.5,
                        0.08,
                        1
                ]
        },
        {
                "name": "veh-paint-van",
                "colour": [
                        0.95,
                        0.95,
                        0.93,
                        1
                ]
        },
        {
                "name": "veh-paint-sports",
                "colour": [
                        0.98,
                        0.78,
                        0.08,
                        1
                ]
        }
]

def mr(mat, mesh="box"):
    return [{"type": "MeshRenderer", "mesh": mesh, "materials": [mat]}]

def part(name, pos, scale, mat, mesh="box"):
    return {"name": name, "position": [round(x, 3) for x in pos], "scale": [round(x, 3) for x in scale], "components": mr(mat, mesh)}

def height(v):
    n, name, paint, L, W, clear, body_h, cab_len, cab_h = v[:9]
    return clear + body_h + (cab_h + 0.06 if cab_len else 0)

def model_size(name):
    """Width, height and length of everything a vehicle's glTF model draws,
    mirrors included, so that the collision box covers the drawn car."""
    gltf = json.loads((ROOT / "Assets" / "Models" / "vehicles" / (name.lower() + ".gltf")).read_text())
    lo, hi = [1e9] * 3, [-1e9] * 3

    def walk(index, offset):
        node = gltf["nodes"][index]
        at = [offset[k] + node.get("translation", [0, 0, 0])[k] for k in range(3)]
        if "mesh" in node:
            for primitive in gltf["meshes"][node["mesh"]]["primitives"]:
                accessor = gltf["accessors"][primitive["attributes"]["POSITION"]]
                for k in range(3):
                    lo[k] = min(lo[k], accessor["min"][k] + at[k])
                    hi[k] = max(hi[k], accessor["max"][k] + at[k])
        for child in node.get("children", []):
            walk(child, at)

    for root in gltf["scenes"][gltf.get("scene", 0)]["nodes"]:
        walk(root, [0, 0, 0])
    return [round(hi[k] - lo[k], 3) for k in range(3)]

def profile(v):
    n, name, paint, L, W, clear, body_h, cab_len, cab_h, cab_z, r, wb, track, mass, lock = v
    size = model_size(name) if USE_MODELS else [W, round(height(v), 3), L]
    return {"type": "VehicleProfile", "massKg": mass, "sizeMetres": size, "wheelbaseMetres": wb,
            "trackMetres": track, "wheelRadiusMetres": r, "steeringLockDegrees": lock}

def primitive(v):
    n, name, paint, L, W, clear, body_h, cab_len, cab_h, cab_z, r, wb, track, mass, lock = v
    p = "veh-paint-" + name.lower()
    kids = []
    top = clear + body_h
    # Every part stays inside the footprint of `L` by `W`, the car's collision box.
    kids.append(part("Body", (0, clear + body_h / 2, 0), (W, body_h, L - 0.1), p))
    if name == "Van":
        kids.append(part("Windscreen", (0, top - 0.5, L / 2 - 0.005), (W * 0.86, 0.55, 0.02), "veh-glass"))
        kids.append(part("SideWindowL", (-W / 2 + 0.005, top - 0.5, L / 2 - 0.7), (0.02, 0.5, 1.0), "veh-glass"))
        kids.append(part("SideWindowR", (W / 2 - 0.005, top - 0.5, L / 2 - 0.7), (0.02, 0.5, 1.0), "veh-glass"))
    else:
        kids.append(part("Cabin", (0, top + cab_h / 2, cab_z), (W * 0.84, cab_h, cab_len), "veh-glass"))
        kids.append(part("Roof", (0, top + cab_h + 0.03, cab_z), (W * 0.86, 0.06, cab_len * 0.92), p))
    if name == "Pickup":
        kids.append(part("BedFloor", (0, top - 0.3, -L / 2 + 1.1), (W * 0.9, 0.05, 2.0), "veh-trim"))
    if name == "Sports":
        kids.append(part("Spoiler", (0, top + 0.22, -L / 2 + 0.2), (W * 0.9, 0.05, 0.3), "veh-trim"))
        kids.append(part("Stripe", (0, top + 0.005, L / 4), (0.35, 0.01, L / 2 - 0.1), "veh-trim"))
    if name == "Suv":
        kids.append(part("RoofRails", (0, top + cab_h + 0.1, cab_z), (W * 0.8, 0.05, cab_len * 0.8), "veh-trim"))
    kids.append(part("BumperFront", (0, clear + 0.12, L / 2 - 0.06), (W, 0.22, 0.12), "veh-trim"))
    kids.append(part("BumperRear", (0, clear + 0.12, -L / 2 + 0.06), (W, 0.22, 0.12), "veh-trim"))
    light_y = clear + body_h * 0.7
    for side, sx in (("Left", -1), ("Right", 1)):
        kids.append(part("Headlight" + side, (sx * W * 0.33, light_y, L / 2 - 0.01), (W * 0.2, 0.12, 0.04), "veh-headlight"))
        kids.append(part("Taillight" + side, (sx * W * 0.35, light_y, -L / 2 + 0.01), (W * 0.18, 0.1, 0.04), "veh-taillight"))
    # Named apart from a model's wheel nodes: the controller spins those, and a
    # spinning box-shaped tyre would sweep past the car's collision box.
    for wname, sx, sz in (("TyreFL", -1, 1), ("TyreFR", 1, 1), ("TyreRL", -1, -1), ("TyreRR", 1, -1)):
        kids.append(part(wname, (sx * track / 2, r, sz * wb / 2), (0.26, 2 * r, 2 * r), "veh-tyre", "wheel"))
    return kids

def prefab(v):
    if USE_MODELS:
        return {"name": v[1], "components": [{"type": "MeshRenderer", "model": "Models/vehicles/" + v[1].lower()}, profile(v)]}
    return {"name": v[1], "components": [profile(v)], "children": primitive(v)}
