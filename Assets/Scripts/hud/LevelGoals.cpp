/*
 * Gathers the places a level sends the player to and picks the one to reach next. The list is
 * built once from the active level group and stores component ids with their kinds, while
 * activity, completion and position are looked up anew in each query. The guide therefore follows
 * goals that appear, are used up or move, without collecting again.
 */
#include "Assets/Scripts/hud/LevelGoals.h"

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
  const auto add = [&](const engine::Component& c, Kind kind) { goals.goals_.push_back({c.id(), kind}); };
  for (DestinationPoint* zone : levelGroup.getComponentsInChildren<DestinationPoint>(true)) {
    if (zone->object().compareTag(kCheckpointTag)) add(*zone, Kind::RouteCheckpoint);
  }
  for (MissionTrigger* pad : levelGroup.getComponentsInChildren<MissionTrigger>(true)) add(*pad, Kind::MissionStep);
  for (engine::TriggerBinding* stop : levelGroup.getComponentsInChildren<engine::TriggerBinding>(true)) {
    // Bindings that wait for something other than the player are no goals.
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
    // The first active group in the loader's order is taken as the level being played.
    if (group && group->activeInHierarchy()) return collect(*group);
  }
  return std::nullopt;
}

bool LevelGoals::stillToReach(const engine::Component& component) {
  if (!component.object().activeInHierarchy()) return false;
  // A pad that can fire again stays a goal after firing; only a one-time pad is finished by it.
  // Trigger bindings follow the same rule.
  if (const auto* pad = dynamic_cast<const MissionTrigger*>(&component)) return !(pad->once && pad->fired);
  if (const auto* stop = dynamic_cast<const engine::TriggerBinding*>(&component)) return !(stop->once && stop->hasFired());
  return true;
}

std::optional<engine::Vec3> LevelGoals::current(const engine::World& world, const engine::Vec3& from) const {
  std::optional<engine::Vec3> best;
  Kind bestKind = Kind::ParkingSpot;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Goal& goal : goals_) {
    const engine::Component* component = world.findComponent(goal.componentId);
    if (!component || !stillToReach(*component)) continue;
    const engine::Vec3 at = component->transform().position();
    const float distance = glm::length(at - from);
    // Kind outweighs distance: a checkpoint 40 m away beats a parking spot at 5 m. Within one kind
    // the nearer wins, and at equal distance the one collected first stays.
    if (best && (goal.kind > bestKind || (goal.kind == bestKind && distance >= bestDistance))) continue;
    best = at;
    bestKind = goal.kind;
    bestDistance = distance;
  }
  return best;
}
