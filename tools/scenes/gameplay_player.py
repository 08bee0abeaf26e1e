"""Rewrites the player's car in the gameplay scene: the seven vehicles and their handling."""
import json
from scene_json import _obj
import vehicles


def rewrite(path):
    lines = open(path).read().split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith('  {"name": "Player", "tag": "Player"'))
    end = next(i for i, l in enumerate(lines) if l.startswith('  {"name": "MainCam"'))
    old = json.loads("\n".join(lines[start:end]).rstrip().rstrip(","))
    # The car's own parts (body, collider, controller, engine sound) stay as
    # the scene has them; the handling comes first, the display last.
    comps = [c for c in old["components"] if c["type"] not in ("VehicleHandling", "LoadPlayer")]
    names = [v[1] for v in vehicles.VEHICLES]
    # The car's other children (its cameras, its sound sources) stay; the
    # vehicles and the single drawn car they replace go.
    single_car = ("Body", "Cabin", "Roof", "BumperFront", "BumperRear", "HeadlightLeft", "HeadlightRight",
                  "TaillightLeft", "TaillightRight", "WheelFrontLeft", "WheelFrontRight", "WheelRearLeft",
                  "WheelRearRight")
    kept = [c for c in old["children"] if c.get("name") not in names and c.get("name") not in single_car]
    player = {"name": "Player", "tag": "Player", "active": False, "position": old["position"],
              "components": [{"type": "VehicleHandling"}] + comps + [
                  {"type": "LoadPlayer", "isMaterial": False, "objectsToRender": ["Player/" + n for n in names]}],
              "children": [{"include": "Prefabs/Vehicles/" + n, "name": n, "active": False, "position": [0, -0.5, 0]} for n in names] + kept}
    block = _obj(player, 2) + ",\n"
    new = lines[:start] + block.split("\n") + lines[end:]
    text = "\n".join(new)
    # The materials of the primitive vehicles, where the scene lacks them.
    mats_line = next(i for i, l in enumerate(new) if l.strip() == "],")
    d_mats = vehicles.materials()
    have = json.loads(text)
    have_names = {m["name"] for m in have["materials"]}
    extra = [m for m in d_mats if m["name"] not in have_names]
    if extra:
        new[mats_line - 1] = new[mats_line - 1] + ","
        new = new[:mats_line] + ["  " + json.dumps(m, separators=(", ", ": ")) + ("," if i < len(extra) - 1 else "") for i, m in enumerate(extra)] + new[mats_line:]
    text = "\n".join(new)
    json.loads(text)
    open(path, "w").write(text)
