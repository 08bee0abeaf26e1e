/*
 * Maps the shared hit count to one of five icons and hides that icon.
 */
#include "Assets/Scripts/gameplay/UserHealth.h"

#include <array>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace {
using Reg = engine::Registration<UserHealth>;
}  // namespace

void UserHealth::registerType() {
  Reg("UserHealth",
                       {Reg::field("gpm", &UserHealth::gpm), Reg::field("health1", &UserHealth::health1),
                        Reg::field("health2", &UserHealth::health2), Reg::field("health3", &UserHealth::health3),
                        Reg::field("health4", &UserHealth::health4), Reg::field("health5", &UserHealth::health5)},
                       {Reg::method("changeHealth", &UserHealth::changeHealth)});
}


// The array runs backwards so that the hit number less one is the index: hit 2 takes index 1,
// health4. Each call hides a single icon, so a count that jumps from 1 to 3 between calls leaves
// health4 showing.
void UserHealth::changeHealth() {
  const std::array<engine::SceneObject*, 5> iconForHit{health5, health4, health3, health2, health1};
  const int hit = GameConstants::of(world()).hitCount;
  if (hit < 1 || hit > static_cast<int>(iconForHit.size())) return;
  if (engine::SceneObject* icon = iconForHit[static_cast<std::size_t>(hit - 1)]) icon->setActive(false);
}
