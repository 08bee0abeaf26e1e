from scene_json import *
import backdrop

L = "LevelController:LevelSelection"
BLUE = (0.12, 0.45, 0.95, 1); DARK = (0.07, 0.09, 0.14, 0.85); GREEN = (0.16, 0.7, 0.32, 1); GREY = (0.45, 0.48, 0.55, 1)
GOLD = (1, 0.84, 0.25, 1); LOCKED_SHADE = (0.2, 0.22, 0.26, 1); LOCKED_INK = (0.72, 0.74, 0.78, 1)
BLOCKS = ["FirstLevels", "SecondLevels", "ThirdLevels", "ForthLevels"]
COLS, ROWS, BW, BH, GAP = 5, 3, 150, 112, 22

def level_button(n):
    i = (n - 1) % 15
    c, r = i % COLS, i // COLS
    x = c * (BW + GAP); y = 58 + r * (BH + GAP)
    # A locked level's tile is shaded grey, its lock large and its number
    # small under it; a press goes through to the tile, which says the level is locked.
    lock = obj("Lock", [rect(stretch=True), dict(image(LOCKED_SHADE, 22), blocksPointer=False)], [
        obj("Icon", [rect(offset=(0, -12), size=(52, 52)), dict(image(GOLD, sprite="lock"), blocksPointer=False)]),
        obj("Number", [rect((0.5, 1), (0.5, 1), (0, -8), (120, 28)), text(str(n), 24, LOCKED_INK, True)])])
    return button("Level%d" % n, rect((0, 0), (0, 0), (x, y), (BW, BH)), str(n), BLUE, [bind(L, "selectLevel", n)],
                  font=46, radius=22, children=[lock, star_row(n)])

def star_row(n):
    # The best stars of a done level, small, under its number.
    path = "Canvas/Levels/%s/Level%d/Stars" % (BLOCKS[(n - 1) // 15], n)
    stars = [obj("Star%d" % i, [rect((0, 0.5), (0, 0.5), (i * 30, 0), (28, 28)), image((1, 1, 1, 0.45), sprite="star_outline")],
                 active=False) for i in range(3)]
    row = {"type": "StarRow", "level": n, "stars": ["%s/Star%d:Image" % (path, i) for i in range(3)]}
    return obj("Stars", [rect((0.5, 1), (0.5, 1), (0, -6), (88, 28)), row], stars)

def block(b):
    first = b * 15 + 1
    w = COLS * BW + (COLS - 1) * GAP; h = 58 + ROWS * BH + (ROWS - 1) * GAP
    kids = [obj("Title", [rect((0.5, 0), (0.5, 0), (0, 0), (w, 44)), text("LEVELS %d - %d" % (first, first + 14), 34, (1, 0.85, 0.25, 1), True)])]
    kids += [level_button(n) for n in range(first, first + 15)]
    return obj(BLOCKS[b], [rect((0.5, 0.5), (0.5, 0.5), (0, 10), (w, h))], kids, active=(b == 0))

def play_button():
    # Choosing a locked level hides it; closing the locked panel brings it back.
    b = button("PlayButton", rect((0.5, 1), (0.5, 1), (0, -26), (320, 84)), "PLAY LEVEL 1", GREEN, [bind(L, "toGamePlay")], font=32, radius=24)
    b["components"].append({"type": "ActiveSwitch"})
    return b

def scene():
    locks = ["Canvas/Levels/%s/Level%d/Lock" % (BLOCKS[(n - 1) // 15], n) for n in range(1, 61)]
    canvas = obj("Canvas", [{"type": "Canvas", "firstFocus": ["Canvas/Levels/%s/Level%d" % (BLOCKS[b], b * 15 + 1) for b in range(4)]}], [
        obj("Shade", [rect(stretch=True), image((0.03, 0.05, 0.1, 0.55), 0)]),
        obj("Header", [rect((0.5, 0), (0.5, 0), (0, 84), (520, 60)), text("SELECT LEVEL", 46, (1, 1, 1, 1), True)]),
        icon_button("BackButton", rect((0, 0), (0, 0), (24, 24), (80, 80)), "back", DARK, [bind(L, "toMainMenu")]),
        button("VehicleButton", rect((1, 0), (1, 0), (-24, 24), (230, 76)), "CHANGE CAR", DARK, [bind(L, "toVehicleSelection")], font=26, radius=20),
        obj("Levels", [rect(stretch=True)], [block(b) for b in range(4)]),
        icon_button("PrevButton", rect((0, 0.5), (0, 0.5), (40, 10), (96, 96)), "chevron_left", DARK, [bind(L, "prevLevel")]),
        icon_button("NextButton", rect((1, 0.5), (1, 0.5), (-40, 10), (96, 96)), "chevron_right", DARK, [bind(L, "nextLevels")]),
        play_button(),
        panel("LevelLockedPanel", (600, 340), [
            obj("LockIcon", [rect((0.5, 0), (0.5, 0), (0, 26), (72, 72)), image((1, 0.84, 0.25, 1), sprite="lock")]),
            obj("Heading", [rect((0.5, 0), (0.5, 0), (0, 104), (540, 56)), text("Level Locked", 42, (1, 1, 1, 1), True)]),
            obj("Body", [rect((0.5, 0), (0.5, 0), (0, 162), (520, 60)), text("Complete the levels before it to play this one.", 26, (0.85, 0.87, 0.9, 1))]),
            button("OkButton", rect((0.5, 1), (0.5, 1), (0, -28), (220, 76)), "OK", BLUE,
                   [bind(L, "toggleLockPanel", False), bind("Canvas/PlayButton:ActiveSwitch", "activate")], font=32)]),
        loading_panel("LoadingPanel")])
    controller = {"type": "LevelSelection", "btnSound": "Audio/Click", "locks": locks,
                  "levels": ["Canvas/Levels/" + b for b in BLOCKS],
                  "firstLevels": "Canvas/Levels/FirstLevels", "secondLevels": "Canvas/Levels/SecondLevels",
                  "thirdLevels": "Canvas/Levels/ThirdLevels", "forthLevels": "Canvas/Levels/ForthLevels",
                  "loading": "Canvas/LoadingPanel", "levelLockedPanel": "Canvas/LevelLockedPanel",
                  "selectBtn": "Canvas/PlayButton"}
    rows = [(14.0, 7, {0: "van_blue", 2: "compact_red", 5: "sedan_white"}),
            (1.0, 7, {1: "estate_maroon", 3: "taxi", 6: "compact_green"})]
    return {"materials": backdrop.scenery_materials(), "objects": [
        obj("LevelController", [controller]),
        obj("Audio", None, [obj("Click", [{"type": "AudioSource", "clip": "click"}])]),
        backdrop.camera((0, 13, -8), (42, 0, 0), 55),
        *backdrop.dusk_lot(rows, 5),
        canvas]}
