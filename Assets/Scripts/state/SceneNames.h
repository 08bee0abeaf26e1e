#pragma once

// The names by which the game's scenes are loaded.
namespace scenes {
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kCharacterSelection = "CharacterSelection";
inline constexpr const char* kVehicleSelection = "VehicleSelection";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kGamePlay = "GamePlay";
}  // namespace scenes
