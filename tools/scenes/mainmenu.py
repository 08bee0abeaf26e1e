from scene_json import *
import backdrop, settings_panel, vehicles

M = "MenuController:MainMenu"
GREEN = (0.16, 0.7, 0.32, 1); BLUE = (0.12, 0.45, 0.95, 1); ORANGE = (0.96, 0.55, 0.1, 1)
DARK = (0.07, 0.09, 0.14, 0.82); RED = (0.85, 0.18, 0.16, 1); GREY = (0.45, 0.48, 0.55, 1)

def small(name, y, label, method, sprite=None):
    return button(name, rect((0, 0), (0, 0), (24, y), (210, 64)), label, DARK, [bind(M, method)], font=24, radius=18, sprite=sprite)

def scene():
    v = vehicles.VEHICLES[0]
    hero = {"include": "Prefabs/Vehicles/Saloon", "name": "HeroCar", "position": [1.0, 0.0, 7.4], "rotation": [0, 215, 0]}
    # The hero car waits in the aisle before the far row's free bay.
    rows = [(14.0, 7, {0: "compact_blue", 1: "sedan_white", 4: "compact_red", 5: "van_blue"}),
            (1.0, 5, {0: "compact_green", 4: "taxi"})]
    canvas = obj("Canvas", [{"type": "Canvas", "firstFocus": ["Canvas/PlayButton"]}], [
        obj("TitleBand", [rect((0.5, 0), (0.5, 0), (0, 88), (700, 140)), image((0.05, 0.08, 0.15, 0.72), 24)], [
            obj("Title", [rect((0.5, 0), (0.5, 0), (0, 14), (660, 80)), text("CAR PARKING", 68, (1, 0.83, 0.2, 1), True)]),
            obj("Subtitle", [rect((0.5, 0), (0.5, 0), (0, 92), (660, 34)), text("60 levels - 7 vehicles", 28, (1, 1, 1, 0.92))])]),
        small("RateButton", 24, "RATE US", "RateUs", None),
        small("MoreAppsButton", 100, "MORE GAMES", "MoreApps"),
        small("PrivacyButton", 176, "PRIVACY", "OpenPolicyLink"),
        button("SettingsButton", rect((0, 0), (0, 0), (24, 252), (210, 64)), "SETTINGS", DARK, [bind(settings_panel.S, "open")], font=24, radius=18),
        icon_button("SoundButton", rect((1, 0), (1, 0), (-112, 24), (76, 76)), "speaker", DARK, [bind("MenuController:MusicToggle", "toggle")]),
        icon_button("ExitButton", rect((1, 0), (1, 0), (-24, 24), (76, 76)), "close", DARK, [bind(M, "toggleExitScreen", True)]),
        button("PlayButton", rect((0.5, 1), (0.5, 1), (0, -48), (360, 120)), "PLAY", GREEN, [bind(M, "toLevelSelection")], font=56, radius=30),
        button("GarageButton", rect((0.5, 1), (1, 1), (-210, -58), (250, 96)), "GARAGE", BLUE, [bind(M, "toCharacterSelection")], font=34, radius=26),
        button("QuickPickButton", rect((0.5, 1), (0, 1), (210, -58), (250, 96)), "QUICK PICK", ORANGE, [bind(M, "toVehicleSelection")], font=34, radius=26),
        panel("ExitPanel", (600, 330), [
            obj("Heading", [rect((0.5, 0), (0.5, 0), (0, 36), (540, 60)), text("Leave the game?", 44, (1, 1, 1, 1), True)]),
            obj("Body", [rect((0.5, 0), (0.5, 0), (0, 110), (520, 70)), text("Your progress is saved.", 28, (0.85, 0.87, 0.9, 1))]),
            button("NoButton", rect((0.5, 1), (0.5, 1), (-130, -34), (220, 80)), "NO", GREY, [bind(M, "NoResumePlay")], font=34),
            button("YesButton", rect((0.5, 1), (0.5, 1), (130, -34), (220, 80)), "YES", RED, [bind(M, "YesExit")], font=34)]),
        no_browser_panel("Canvas/NoBrowserPanel"),
        loading_panel("LoadingPanel"),
        {"include": "Prefabs/SettingsPanel"}])
    return {"materials": backdrop.scenery_materials() + vehicles.materials(), "objects": [
        obj("MenuController", [{"type": "MainMenu", "btnSound": "Audio/Click", "exitPanel": "Canvas/ExitPanel",
                                "loading": "Canvas/LoadingPanel",
                                "privacyLink": "https://www.example.com/privacy-policy",
                                "noBrowserNotice": "Canvas/NoBrowserPanel:NoBrowserNotice",
                                "settingsPanel": settings_panel.S},
                               {"type": "MusicToggle", "icon": "Canvas/SoundButton:Image"}]),
        obj("Audio", None, [obj("Click", [{"type": "AudioSource", "clip": "click"}])]),
        backdrop.camera((0, 4.5, -9.0), (13, 0, 0), 50),
        *backdrop.dusk_lot(rows, 3),
        hero,
        canvas]}
