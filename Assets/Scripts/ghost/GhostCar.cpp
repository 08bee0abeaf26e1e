/*
 * Records the player's drive and plays back the level's kept one, both on a single run clock.
 * beginRun() has to come first: it resets the clock and recorder and reads the kept drive from its
 * file. After that update() advances the clock, feeds the recorder and places the ghost, while
 * runCompleted() ends the recording and writes the drive if it beats the one read at the start. A
 * run without a player records nothing but can still show a ghost.
 */
#include "Assets/Scripts/ghost/GhostCar.h"

#include <algorithm>
#include <string>

#include "Assets/Scripts/ghost/GhostFile.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "Assets/Scripts/vehicles/LoadPlayer.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/WorldStore.h"

namespace {
using Reg = engine::Registration<GhostCar>;
}  // namespace

void GhostCar::registerType() {
  Reg("GhostCar", {Reg::field("player", &GhostCar::player), Reg::field("body", &GhostCar::body)}, {});
}

void GhostCar::beginRun(int level, int vehicle, float timeLimitSeconds) {
  level_ = level;
  vehicle_ = vehicle;
  // One limit serves both sides: the recorder is built with it, and a kept file holding more
  // samples is refused.
  const std::size_t maxSamples = GhostDrive::maxSamples(timeLimitSeconds);
  recorder_ = GhostRecorder(maxSamples);
  clockSeconds_ = 0.0f;
  running_ = true;
  recording_ = player != nullptr;
  // Observed at clock 0, so the recorder is given the starting pose before the first update.
  if (recording_) recorder_.observe(clockSeconds_, playerPose());
  kept_ = GhostFile::read(GhostFile::pathFor(world().settings().dataDir, level), level, maxSamples);
  if (kept_) wearModelOf(kept_->vehicle);
  // Placed at once, so the body doesn't keep the last run's pose or visibility until the next
  // update.
  place();
}

void GhostCar::runCompleted(int stars, float timeLeftSeconds) {
  if (!recording_) return;
  // Cleared before the checks below, so a second call for the same run does nothing.
  recording_ = false;
  GhostDrive run;
  run.level = level_;
  run.vehicle = vehicle_;
  run.stars = stars;
  run.timeLeftSeconds = std::max(timeLeftSeconds, 0.0f);
  run.samples = recorder_.samples();
  // kept_ is not replaced by the new drive, so the ghost goes on following the old one for the
  // rest of this run.
  if (!run.betterThan(kept_ ? &*kept_ : nullptr)) return;
  // Another run of the game owns the data folder (its store is kept in
  // memory only): its files are not ours to replace.
  if (engine::WorldStore::of(world()).inMemoryOnly()) return;
  const std::filesystem::path file = GhostFile::pathFor(world().settings().dataDir, level_);
  std::string error;
  if (GhostFile::write(file, run, error))
    engine::Log::shared().info("Ghost: kept the drive of level " + std::to_string(level_) + " (" + std::to_string(stars) + " stars)");
  else
    engine::Log::shared().error("Ghost: cannot keep the drive of level " + std::to_string(level_) + ": " + error);
}

void GhostCar::update() {
  // runCompleted() leaves running_ set, so the clock and the ghost carry on past the finish until
  // the kept drive ends.
  if (!running_) return;
  clockSeconds_ += world().time().deltaSeconds;
  if (recording_) recorder_.observe(clockSeconds_, playerPose());
  place();
}

void GhostCar::place() {
  // No kept drive, the setting switched off and a clock past the last sample all give no pose,
  // which hides the body below.
  const std::optional<GhostPose> pose = kept_ && setting_.on(world()) ? kept_->poseAt(clockSeconds_) : std::nullopt;
  if (pose) {
    transform().setPosition(pose->position);
    transform().setRotation(pose->rotation);
  }
  if (body && body->activeSelf() != pose.has_value()) body->setActive(pose.has_value());
}

bool GhostCar::shown() const { return body && body->activeInHierarchy(); }

GhostPose GhostCar::playerPose() const { return {player->transform().position(), player->transform().rotation()}; }


// The body takes the model, and its place under the car's origin, that the
// player's car shows for that vehicle; without models it keeps its own look.
void GhostCar::wearModelOf(int vehicle) {
  const auto* display = player ? player->getComponent<LoadPlayer>() : nullptr;
  auto* renderer = body ? body->getComponent<engine::MeshRenderer>() : nullptr;
  if (!display || !renderer || display->objectsToRender.empty()) return;
  const std::size_t count = display->objectsToRender.size();
  // Vehicle numbers start at 1 and entries at 0: with 7 models, vehicle 3 takes entry 2, while 0
  // or 8 falls back to the entry the player's display picks.
  const std::size_t entry = vehicle >= 1 && static_cast<std::size_t>(vehicle) <= count ? static_cast<std::size_t>(vehicle - 1)
                                                                                       : static_cast<std::size_t>(display->entryFor(count));
  const engine::SceneObject* model = display->objectsToRender[entry];
  const auto* source = model ? model->getComponent<engine::MeshRenderer>() : nullptr;
  if (!source || source->model.empty()) return;
  body->transform().setLocalPosition(model->transform().localPosition());
  body->transform().setLocalRotation(model->transform().localRotation());
  body->transform().setLocalScale(model->transform().localScale());
  renderer->setModel(source->model);
}
