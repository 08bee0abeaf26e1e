"""The settings screen: a prefab that the main menu and the gameplay scene
include as Canvas/SettingsPanel (its bindings and references name that path)."""
from scene_json import *

PATH = "Canvas/SettingsPanel"
S = PATH + ":SettingsPanel"
CARD = PATH + "/Panel/Card"
# The card fills the screen's part that no ad covers (PANEL_CENTRE); the rows
# share what the title and the buttons leave of it.
CARD_SIZE = (800, 620)
ROW_TOP = 88; ROW_WIDTH = 740
DARK = (0.16, 0.19, 0.26, 1); GREEN = (0.16, 0.7, 0.32, 1); GREY = (0.32, 0.35, 0.42, 1); RED = (0.85, 0.18, 0.16, 1)

# (store key, label); the order of the rows on the screen.
ROWS = [("musicVolume", "Music volume"), ("soundVolume", "Sound volume"), ("steeringMode", "Steering"),
        ("keyboardSensitivity", "Keyboard sensitivity"), ("gamepadSensitivity", "Gamepad sensitivity"),
        ("cameraView", "Camera"), ("graphicsQuality", "Graphics quality"), ("frameRateTarget", "Frame rate target"),
        ("fullScreen", "Full screen"),
        ("ghostCar", "Ghost of best drive"), ("parkingSensors", "Parking sensors"), ("speedReadout", "Speed readout")]


ROW_GAP = min(56, (CARD_SIZE[1] - ROW_TOP - 100) // len(ROWS))
ROW_HEIGHT = min(50, ROW_GAP - 4)
FONT = 28 if ROW_GAP >= 52 else 25 if ROW_GAP >= 44 else 23


def row(i, key, label):
    left = lambda x, w: rect((0, 0.5), (0, 0.5), (x, 0), (w, ROW_HEIGHT - 2))
    return obj(key, [rect((0.5, 0), (0.5, 0), (0, ROW_TOP + i * ROW_GAP), (ROW_WIDTH, ROW_HEIGHT))], [
        obj("Label", [left(0, 380), text(label, FONT, (0.9, 0.92, 0.96, 1), align="left")]),
        button("Previous", left(400, 60), "<", DARK, [bind(S, "previous", key)], font=FONT + 2, radius=14),
        obj("Value", [left(470, 200), text("", FONT, (1, 0.83, 0.2, 1), True)]),
        button("Next", left(680, 60), ">", DARK, [bind(S, "next", key)], font=FONT + 2, radius=14)])


def confirm():
    return panel("ConfirmPanel", (600, 300), [
        obj("Heading", [rect((0.5, 0), (0.5, 0), (0, 34), (540, 60)), text("Reset to defaults?", 42, (1, 1, 1, 1), True)]),
        obj("Body", [rect((0.5, 0), (0.5, 0), (0, 100), (540, 60)), text("Every setting goes back to how the game came.", 24, (0.85, 0.87, 0.9, 1))]),
        button("NoButton", rect((0.5, 1), (0.5, 1), (-130, -30), (220, 76)), "NO", GREY, [bind(S, "cancelReset")], font=32),
        button("YesButton", rect((0.5, 1), (0.5, 1), (130, -30), (220, 76)), "YES", RED, [bind(S, "confirmReset")], font=32)])


def prefab():
    card = [obj("Title", [rect((0.5, 0), (0.5, 0), (0, 18), (740, 60)), text("SETTINGS", 50, (1, 1, 1, 1), True)])]
    card += [row(i, key, label) for i, (key, label) in enumerate(ROWS)]
    card += [button("ResetButton", rect((0.5, 1), (0.5, 1), (-170, -24), (320, 64)), "RESET TO DEFAULTS", GREY, [bind(S, "askReset")], font=26),
             button("BackButton", rect((0.5, 1), (0.5, 1), (170, -24), (320, 64)), "BACK", GREEN, [bind(S, "close")], font=30)]
    fields = {"type": "SettingsPanel", "panel": PATH + "/Panel", "confirmPanel": PATH + "/Panel/ConfirmPanel", "btnSound": PATH + ":AudioSource"}
    fields.update({key + "Text": f"{CARD}/{key}/Value:Text" for key, _ in ROWS})
    return obj("SettingsPanel", [rect(stretch=True), fields, {"type": "AudioSource", "clip": "click"}], [
        obj("Panel", [rect(stretch=True), image((0, 0, 0, 0.7), 0)], [
            obj("Card", [rect(offset=(PANEL_CENTRE[0], 33), size=CARD_SIZE), image((0.07, 0.08, 0.11, 0.97), 30)], card),
            confirm()], active=False)])
