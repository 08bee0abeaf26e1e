#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/levels/LevelFigures.h"

namespace engine {

class SceneObject;
class World;

// Measures the levels as the game builds them: the gameplay scene read
// headless, each level group made live in turn (models placed, fitted
// triggers sized), its pieces read and measured, the group hidden again.
class LevelSurvey {
 public:
  struct Sources {
    std::filesystem::path assetRoot;             // holds Scenes/ and Levels/
    std::map<int, RouteFigures> routes;          // by level
    std::map<int, float> referenceSeconds;       // by level
  };
  // Called as each level has been measured, with how many there are.
  using Progress = std::function<void(const LevelFigures& level, int count)>;

  struct Survey {
    std::vector<LevelFigures> levels;  // every level, scored, in level order
    Vec3 carSizeMetres{0.0f};          // the car the bays were measured with
  };
  // Nothing with `error` set when the scene cannot be read.
  static std::optional<Survey> run(const Sources& sources, const Progress& progress, std::string& error);

  // The clearance and prop figures of one live level group, measured with
  // a car of `carSizeMetres` (width, height, length).
  static LevelFigures measure(SceneObject& level, Vec3 carSizeMetres);

  // The largest of the world's vehicle profiles on each axis: a car as wide
  // as the widest, as tall as the tallest and as long as the longest.
  static Vec3 largestCar(const World& world);

  // The layout a level file's "history" names ("by hand" for one made by
  // hand), or empty.
  static std::string kindOf(const std::filesystem::path& levelFile);
};

}  // namespace engine
