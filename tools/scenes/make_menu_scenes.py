#!/usr/bin/env python3
"""Writes the menu scenes (MainMenu, LevelSelection, CharacterSelection,
VehicleSelection), the vehicle and settings prefabs they and the gameplay scene share,
and the player's car of the gameplay scene. The output depends only on
these files; run it again after changing them."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from scene_json import write  # noqa: E402
import chooser, gameplay_player, levelselection, mainmenu, settings_panel, showroom, vehicles  # noqa: E402,E401

ROOT = pathlib.Path(__file__).resolve().parents[2] / "Assets"


def main():
    (ROOT / "Prefabs" / "Vehicles").mkdir(parents=True, exist_ok=True)
    for v in vehicles.VEHICLES:
        write(ROOT / "Prefabs" / "Vehicles" / f"{v[1]}.json", vehicles.prefab(v))
    write(ROOT / "Prefabs" / "SettingsPanel.json", settings_panel.prefab())
    write(ROOT / "Scenes" / "MainMenu.json", mainmenu.scene())
    write(ROOT / "Scenes" / "LevelSelection.json", levelselection.scene())
    write(ROOT / "Scenes" / "CharacterSelection.json", showroom.scene())
    write(ROOT / "Scenes" / "VehicleSelection.json", chooser.scene())
    gameplay_player.rewrite(ROOT / "Scenes" / "GamePlay.json")


if __name__ == "__main__":
    main()
