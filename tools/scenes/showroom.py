from scene_json import *
import backdrop, vehicles

C = "ShowroomController:CharacterSelection"
BLUE = (0.12, 0.45, 0.95, 1); DARK = (0.07, 0.09, 0.14, 0.85); GREEN = (0.16, 0.7, 0.32, 1)
GREY = (0.45, 0.48, 0.55, 1); ORANGE = (0.96, 0.55, 0.1, 1); GOLD = (1, 0.84, 0.25, 1)

def ok_panel(name, body_obj, method, arg=None, heading="Vehicle Locked"):
    return panel(name, (620, 340), [
        obj("LockIcon", [rect((0.5, 0), (0.5, 0), (0, 24), (64, 64)), image(GOLD, sprite="lock")]),
        obj("Heading", [rect((0.5, 0), (0.5, 0), (0, 96), (560, 54)), text(heading, 40, (1, 1, 1, 1), True)]),
        body_obj,
        button("OkButton", rect((0.5, 1), (0.5, 1), (0, -28), (220, 76)), "OK", BLUE, [bind(C, method, arg)], font=32)])

def body(t):
    return obj("Text", [rect((0.5, 0), (0.5, 0), (0, 156), (560, 70)), text(t, 28, (0.88, 0.9, 0.94, 1))])

def scene():
    names = [v[1] for v in vehicles.VEHICLES]
    stand = obj("Stand", [{"type": "ConstantMotion", "angularVelocity": [0, 24, 0]}],
                [{"include": "Prefabs/Vehicles/" + n, "name": n, "active": i == 0} for i, n in enumerate(names)],
                position=[0, 0.16, 0], rotation=[0, 150, 0])
    canvas = obj("Canvas", [{"type": "Canvas", "firstFocus": ["Canvas/SelectButton", "Canvas/UnlockButtons/UnlockNow"]}], [
        obj("Header", [rect((0.5, 0), (0.5, 0), (0, 84), (520, 60)), text("GARAGE", 48, (1, 1, 1, 1), True)]),
        icon_button("BackButton", rect((0, 0), (0, 0), (24, 24), (80, 80)), "back", DARK, [bind(C, "toMainMenu")]),
        obj("LockImage", [rect((0.5, 0.5), (0.5, 0.5), (0, -150), (110, 110)), image(GOLD, sprite="lock")], active=False),
        icon_button("PrevButton", rect((0, 0.5), (0, 0.5), (40, 0), (104, 104)), "chevron_left", DARK, [bind(C, "prevCar")]),
        icon_button("NextButton", rect((1, 0.5), (1, 0.5), (-40, 0), (104, 104)), "chevron_right", DARK, [bind(C, "nextCar")]),
        button("SelectButton", rect((0.5, 1), (0.5, 1), (0, -36), (320, 96)), "SELECT", GREEN, [bind(C, "toLevelSelection")], font=42, radius=26),
        obj("UnlockButtons", [rect((0.5, 1), (0.5, 1), (0, -36), (620, 96))], [
            button("HowToUnlock", rect((0, 0.5), (0, 0.5), (0, 0), (290, 96)), "HOW TO UNLOCK", DARK, [bind(C, "unlockCharacter")], font=28, radius=26),
            button("UnlockNow", rect((1, 0.5), (1, 0.5), (0, 0), (290, 96)), "UNLOCK NOW", ORANGE, [bind(C, "toggleConfirmationPanel", True)], font=30, radius=26)],
            active=False),
        panel("ConfirmationPanel", (640, 380), [
            obj("Heading", [rect((0.5, 0), (0.5, 0), (0, 30), (580, 56)), text("Unlock this vehicle?", 40, (1, 1, 1, 1), True)]),
            obj("DialogText", [rect((0.5, 0), (0.5, 0), (0, 100), (560, 120)), text("Watch a short video to unlock it now.", 28, (0.88, 0.9, 0.94, 1))]),
            button("CancelButton", rect((0.5, 1), (0.5, 1), (-140, -30), (240, 80)), "CANCEL", GREY, [bind(C, "toggleConfirmationPanel", False)], font=30),
            button("WatchButton", rect((0.5, 1), (0.5, 1), (140, -30), (240, 80)), "WATCH AD", ORANGE, [bind(C, "ShowRewardedAd")], font=30)]),
        ok_panel("CompletionPanel", body("Complete Level 5 to Unlock this Vehicle!"), "toggleCompletionPanel", False),
        ok_panel("CompletionPanel2", body(""), "hideCompletionPanel2"),
        loading_panel("LoadingPanel")])
    controller = {"type": "CharacterSelection", "btnSound": "Audio/Click", "loading": "Canvas/LoadingPanel",
                  "characters": ["Stand/" + n for n in names], "lockImg": "Canvas/LockImage",
                  "dialogTxt": "Canvas/ConfirmationPanel/Card/DialogText:Text", "selectBtn": "Canvas/SelectButton",
                  "unlockBtn": "Canvas/UnlockButtons", "confirmationPanel": "Canvas/ConfirmationPanel",
                  "completionPanel": "Canvas/CompletionPanel", "completionPanel2": "Canvas/CompletionPanel2",
                  "completionText": "Canvas/CompletionPanel2/Card/Text:Text"}
    return {"materials": backdrop.showroom_materials() + vehicles.materials(), "objects": [
        obj("ShowroomController", [controller]),
        obj("Audio", None, [obj("Click", [{"type": "AudioSource", "clip": "click"}])]),
        backdrop.camera((0, 3.3, -10.8), (12, 0, 0), 48, (0.1, 0.11, 0.14, 1)),
        backdrop.sun((55, -20, 0), 0.6),
        *backdrop.spot_lights(),
        backdrop.showroom_floor(),
        stand,
        canvas]}
