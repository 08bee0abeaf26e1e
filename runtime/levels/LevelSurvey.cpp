/*
 * Loads the gameplay scene into a private world and turns each level its manager can build into a
 * scored set of figures. Control runs from the scene load to one car size shared by the whole
 * survey, then through a loop that builds, measures and destroys one group at a time. Routes and
 * reference times come from the caller by level number, and a level without an entry keeps those
 * fields empty.
 */
#include "runtime/levels/LevelSurvey.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "Assets/Scripts/ScriptTypes.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "Assets/Scripts/vehicles/VehicleProfile.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "runtime/levels/DifficultyCurve.h"

namespace engine {

LevelFigures LevelSurvey::measure(SceneObject& level, Vec3 carSizeMetres) {
  LevelFigures figures;
  // Not const: the overlap search moves pieces along their clips and puts them back.
  LevelPieces pieces = LevelPieces::read(level);
  if (pieces.spot) figures.clearance = SpotClearance::measure(*pieces.spot, carSizeMetres, pieces.pieces);
  figures.overlaps = PropOverlaps::find(pieces);
  return figures;
}

// Takes the maximum per axis, so 1.8 x 1.4 x 4.5 and 2.0 x 1.2 x 4.0 give 2.0 x 1.4 x 4.5, a car
// that need not exist. Without profiles the size stays zero.
Vec3 LevelSurvey::largestCar(const World& world) {
  Vec3 largest{0.0f};
  for (const SceneObject* object : world.objects())
    for (const VehicleProfile* profile : object->getComponents<VehicleProfile>()) largest = glm::max(largest, profile->sizeMetres);
  return largest;
}

std::string LevelSurvey::kindOf(const std::filesystem::path& levelFile) {
  std::ifstream in(levelFile);
  // With exceptions off, a missing or malformed file gives a discarded value, which fails the
  // object test below and yields an empty kind.
  const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
  if (!level.is_object() || !level.contains("history") || !level["history"].is_object()) return {};
  const nlohmann::json& history = level["history"];
  if (history.contains("layout") && history["layout"].is_string()) return history["layout"];
  if (history.contains("made") && history["made"].is_string()) return history["made"];
  return {};
}

std::optional<LevelSurvey::Survey> LevelSurvey::run(const Sources& sources, const Progress& progress, std::string& error) {
  registerScriptTypes();
  WorldSettings settings;
  settings.assetRoot = sources.assetRoot;
  World world(settings);
  // Emptied first so that the error lines gathered below come from this load alone.
  Log::shared().clear();
  if (!world.loadSceneNow("GamePlay")) {
    error = "cannot read the gameplay scene from '" + sources.assetRoot.string() + "'";
    // The reader says which file and field.
    for (const LogLine& line : Log::shared().lines())
      if (line.level == LogLevel::Error) error += "\n  " + line.text;
    return std::nullopt;
  }
  auto* manager = world.findObjectOfType<LevelManager>();
  if (!manager || manager->levelFiles.empty()) {
    error = "the gameplay scene has no levels";
    return std::nullopt;
  }
  Survey survey;
  survey.carSizeMetres = largestCar(world);
  const int count = static_cast<int>(manager->levelFiles.size());
  // One level in the scene at a time, as the game builds it.
  for (int n = 1; n <= count; ++n) {
    SceneObject* group = manager->buildLevel(n);
    // A skipped level leaves no entry, so look levels up by their number and not by index.
    if (!group) continue;
    group->setActive(true);
    LevelFigures figures = measure(*group, survey.carSizeMetres);
    // Destroyed only after measuring, which reads the live group.
    world.destroy(*group);
    figures.level = n;
    figures.kind = kindOf(sources.assetRoot / (manager->levelFiles[static_cast<std::size_t>(n - 1)] + ".json"));
    if (auto route = sources.routes.find(n); route != sources.routes.end()) figures.route = route->second;
    if (auto drive = sources.referenceSeconds.find(n); drive != sources.referenceSeconds.end()) figures.referenceSeconds = drive->second;
    figures.allowedSeconds = Timer::startingSeconds(n);
    // Scored last, from the fields filled above.
    figures.score = DifficultyCurve::score(figures);
    if (progress) progress(figures, count);
    survey.levels.push_back(std::move(figures));
  }
  return survey;
}

}  // namespace engine
