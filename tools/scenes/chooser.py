from scene_json import *
import backdrop, vehicles

V = "ChooserController:VehicleSelection"
DARK = (0.07, 0.09, 0.14, 0.85); GREEN = (0.16, 0.7, 0.32, 1)

def scene():
    stand = obj("Stand", [{"type": "ConstantMotion", "angularVelocity": [0, 24, 0]}], [
        {"include": "Prefabs/Vehicles/Saloon", "name": "LargeCar"},
        {"include": "Prefabs/Vehicles/Hatchback", "name": "SmallCar", "active": False}],
        position=[0, 0.16, 0], rotation=[0, 150, 0])
    canvas = obj("Canvas", [{"type": "Canvas", "firstFocus": ["Canvas/SelectButton"]}], [
        obj("Header", [rect((0.5, 0), (0.5, 0), (0, 84), (620, 60)), text("CHOOSE YOUR CAR", 46, (1, 1, 1, 1), True)]),
        icon_button("BackButton", rect((0, 0), (0, 0), (24, 24), (80, 80)), "back", DARK, [bind(V, "toMainMenu")]),
        obj("NameBadge", [rect((0.5, 0), (0.5, 0), (0, 154), (460, 64)), image((0.05, 0.07, 0.1, 0.7), 32)], [
            obj("CarName", [rect(stretch=True), text("Luxury Saloon", 36, (1, 0.85, 0.25, 1), True)])]),
        icon_button("PrevButton", rect((0, 0.5), (0, 0.5), (40, 0), (104, 104)), "chevron_left", DARK, [bind(V, "prevCar")]),
        icon_button("NextButton", rect((1, 0.5), (1, 0.5), (-40, 0), (104, 104)), "chevron_right", DARK, [bind(V, "nextCar")]),
        button("SelectButton", rect((0.5, 1), (0.5, 1), (0, -36), (320, 96)), "SELECT", GREEN, [bind(V, "toLevelSelection")], font=42, radius=26)])
    return {"materials": backdrop.showroom_materials() + vehicles.materials(), "objects": [
        obj("ChooserController", [{"type": "VehicleSelection", "btnSound": "Audio/Click", "smallCar": "Stand/SmallCar",
                                   "largeCar": "Stand/LargeCar", "carName": "Canvas/NameBadge/CarName:Text"}]),
        obj("Audio", None, [obj("Click", [{"type": "AudioSource", "clip": "click"}])]),
        backdrop.camera((0, 3.3, -10.8), (12, 0, 0), 48, (0.1, 0.11, 0.14, 1)),
        backdrop.sun((55, -20, 0), 0.6),
        *backdrop.spot_lights(),
        backdrop.showroom_floor(),
        stand,
        canvas]}
