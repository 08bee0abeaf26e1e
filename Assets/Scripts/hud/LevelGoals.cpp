/*
 * Gathers a level's goals as component ids with a kind, and picks the one to reach next. The list
 * is built once from the level group; what has been reached is read from the live components on
 * each query, so nothing here has to be told of progress. The method current takes its position
 * from currentPlace, so both agree on the place.
 */
#include "Assets/Scripts/hud/LevelGoals.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Assets/Scripts/actors/MissionTrigger.h"
#include "Assets/Scripts/gameplay/DestinationPoint.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "platform/bindings/TriggerBinding.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
const std::string kPlayerTag = "Player";
const std::string kCheckpointTag = "Start";
const std::string kSpotTag = "End";
}  // namespace

LevelGoals LevelGoals::collect(engine::SceneObject& levelGroup) {
  LevelGoals goals;
  // The order of adding within a kind sets the numbers currentPlace reports; the order of the
  // kinds does not matter, since it compares them itself.
  const auto add = [&](const engine::Component& c, Kind kind) { goals.goals_.push_back({c.id(), kind}); };
  for (DestinationPoint* zone : levelGroup.getComponentsInChildren<DestinationPoint>(true)) {
    if (zone->object().compareTag(kCheckpointTag)) add(*zone, Kind::RouteCheckpoint);
  }
  for (MissionTrigger* pad : levelGroup.getComponentsInChildren<MissionTrigger>(true)) add(*pad, Kind::MissionStep);
  for (engine::TriggerBinding* stop : levelGroup.getComponentsInChildren<engine::TriggerBinding>(true)) {
    if (stop->otherTag == kPlayerTag) add(*stop, Kind::MissionStep);
  }
  for (Obstacles* zone : levelGroup.getComponentsInChildren<Obstacles>(true)) {
    if (zone->object().compareTag(kSpotTag)) add(*zone, Kind::ParkingSpot);
  }
  return goals;
}

std::optional<LevelGoals> LevelGoals::ofPlayedLevel(const LevelManager* loader) {
  if (!loader) return std::nullopt;
  for (engine::SceneObject* group : loader->levels) {
    // Null entries are skipped, and the first active group wins.
    if (group && group->activeInHierarchy()) return collect(*group);
  }
  return std::nullopt;
}

bool LevelGoals::stillToReach(const engine::Component& component) {
  if (!component.object().activeInHierarchy()) return false;
  // Only a one-shot trigger that has fired is done; a repeatable one stays a goal while it is
  // active.
  if (const auto* pad = dynamic_cast<const MissionTrigger*>(&component)) return !(pad->once && pad->fired);
  if (const auto* stop = dynamic_cast<const engine::TriggerBinding*>(&component)) return !(stop->once && stop->hasFired());
  return true;
}

bool LevelGoals::hasSteps() const {
  return std::any_of(goals_.begin(), goals_.end(), [](const Goal& g) { return g.kind != Kind::ParkingSpot; });
}

std::optional<LevelGoals::Place> LevelGoals::currentPlace(const engine::World& world, const engine::Vec3& from) const {
  std::optional<Place> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < goals_.size(); ++i) {
    const Goal& goal = goals_[i];
    const engine::Component* component = world.findComponent(goal.componentId);
    if (!component || !stillToReach(*component)) continue;
    const engine::Vec3 at = component->transform().position();
    const float distance = glm::length(at - from);
    // An earlier kind wins at any distance: a checkpoint 50 metres away beats a spot at 5. Within
    // a kind the nearer wins, and a tie keeps the one found first.
    if (best && (goal.kind > best->kind || (goal.kind == best->kind && distance >= bestDistance))) continue;
    const auto sameKind = [&](const Goal& g) { return g.kind == goal.kind; };
    // Places already reached or destroyed still count, so the second of three checkpoints stays 2
    // of 3 after the first is gone.
    best = Place{at, goal.kind, component,
                 static_cast<int>(std::count_if(goals_.begin(), goals_.begin() + i, sameKind)) + 1,
                 static_cast<int>(std::count_if(goals_.begin(), goals_.end(), sameKind))};
    bestDistance = distance;
  }
  return best;
}

std::optional<engine::Vec3> LevelGoals::current(const engine::World& world, const engine::Vec3& from) const {
  const std::optional<Place> place = currentPlace(world, from);
  return place ? std::optional<engine::Vec3>(place->position) : std::nullopt;
}
