/*
 * Each frame this finds the level group being played and, when it is not the one last dressed,
 * replaces the surround with one built for it. update() picks the group and its number; dress()
 * measures the group, has SurroundLayout turn the measure into scene JSON and SceneReader turn
 * that into objects, then hands them to the world. Two pointers carry the state between frames:
 * dressedLevel_ stops a rebuild, and built_ is what the next dress() destroys.
 */
#include "Assets/Scripts/scenery/LotSurround.h"

#include <string>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/scenery/BayNumbering.h"
#include "Assets/Scripts/scenery/NightCarLights.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Environment.h"

namespace {
using Reg = engine::Registration<LotSurround>;
}  // namespace

void LotSurround::registerType() {
  Reg("LotSurround", {Reg::field("levelManager", &LotSurround::levelManager), Reg::field("bayMarking", &LotSurround::bayMarking),
                      Reg::field("lot", &LotSurround::lot), Reg::field("lotSeed", &LotSurround::lotSeed),
                      Reg::field("margin", &LotSurround::marginMetres)});
}

// Watching each frame rather than starting once: the loader activates its
// level in its own start, and a level may be switched on later still.
void LotSurround::update() {
  if (!levelManager) {
    // With no manager, lotSeed takes the place of the level number all the way through dress().
    if (lot && lot != dressedLevel_ && lot->activeInHierarchy()) dress(*lot, lotSeed);
    return;
  }
  const std::vector<engine::SceneObject*>& levels = levelManager->levels;
  // The first active group in the list wins, and the search ends there even when it is already
  // dressed, so a second active group gets no surround. Numbers start at 1: the group at index 2
  // is level 3, and 3 seeds its layout.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    engine::SceneObject* level = levels[i];
    if (!level || !level->activeInHierarchy()) continue;
    if (level != dressedLevel_) dress(*level, static_cast<int>(i) + 1);
    return;
  }
}

void LotSurround::warnAbout(const LotPieceFaults& faults, const engine::SceneObject& level, int levelNumber) const {
  const auto index = static_cast<std::size_t>(levelNumber - 1);
  // The manager is tested first because without one levelNumber is a seed and not a place in
  // levelFiles.
  const std::string source = levelManager && index < levelManager->levelFiles.size()
                                 ? "level file '" + levelManager->levelFiles[index] + ".json'"
                                 : "level '" + level.name() + "'";
  // The object named in the message is one of the count, so three faults read as its name and
  // "(and 2 more)".
  const auto more = [](int count) { return count > 1 ? " (and " + std::to_string(count - 1) + " more)" : std::string(); };
  if (faults.outside > 0) {
    engine::Log::shared().warning("LotSurround: " + source + ": object '" + faults.firstOutside + "'" + more(faults.outside) +
                                  " lies more than " + std::to_string(static_cast<int>(LotBounds::kReachMetres)) +
                                  " m from the origin; the lot leaves it out");
  }
  if (faults.flat > 0) {
    engine::Log::shared().warning("LotSurround: " + source + ": object '" + faults.firstFlat + "'" + more(faults.flat) +
                                  " has a zero scale; it neither shows nor collides");
  }
}

void LotSurround::dress(engine::SceneObject& level, int levelNumber) {
  if (built_) world().destroy(*built_);
  built_ = nullptr;
  // Set before anything below can fail, so a surround that cannot be read is logged once and not
  // tried again every frame.
  dressedLevel_ = &level;

  const engine::Environment* environment = engine::Environment::live(world());
  const bool lampsLit = environment && environment->lampsLit();
  const bool night = environment && environment->timeOfDay == engine::TimeOfDay::Night;
  SurroundStyle style;
  style.marginMetres = marginMetres;
  LotPieceFaults faults;
  const LotBounds pieces = LotBounds::of(level, &faults);
  warnAbout(faults, level, levelNumber);
  const SurroundLayout layout(pieces, style, static_cast<unsigned>(levelNumber));
  const nlohmann::json scene = {{"objects", {{{"name", "Surround_" + level.name()}, {"children", layout.objects(lampsLit)}}}}};
  auto result = engine::SceneReader(world()).readJson(scene, "the surround of " + level.name());
  if (!result.ok) {
    engine::Log::shared().error("LotSurround: " + result.error);
    return;
  }
  // Taken before the move below gives the objects away; from then on built_ only points at the
  // root and does not own it.
  built_ = result.objects.front().get();
  world().adopt(std::move(result.objects));
  built_->transform().setParent(&transform(), true);

  if (bayMarking) BayNumbering::paint(world(), level, *bayMarking);
  if (night) {
    if (engine::SceneObject* car = world().findWithTag("Player")) NightCarLights::fit(world(), *car);
  }
}
