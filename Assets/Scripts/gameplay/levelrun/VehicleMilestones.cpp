/*
 * Looks up a passed level in a fixed table, then shows the matching panel and marks the vehicle as
 * unlocked in the store.
 */
#include "Assets/Scripts/gameplay/levelrun/VehicleMilestones.h"

#include <array>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace {

struct Milestone {
  int level;
  bool laterPanel;
  const std::string& key;
};

// Level 10, for example, sets car3 and shows unlockPanel2; level 4 matches no row and changes
// nothing.
const std::array<Milestone, 6> kMilestones{{
    {3, false, GameConstants::car1},
    {5, false, GameConstants::car2},
    {10, true, GameConstants::car3},
    {15, true, GameConstants::car4},
    {20, true, GameConstants::car5},
    {25, true, GameConstants::car6},
}};

}  // namespace

VehicleMilestones::VehicleMilestones(const LevelRunScene& scene, engine::SceneObject* const& unlockPanel,
                                     engine::SceneObject* const& unlockPanel2)
    : scene_(scene), unlockPanel_(unlockPanel), unlockPanel2_(unlockPanel2) {}

void VehicleMilestones::unlockFor(int level) const {
  engine::Store& store = engine::WorldStore::of(scene_.world());
  for (const Milestone& m : kMilestones) {
    if (m.level != level) continue;
    // A missing panel loses only the announcement: the unlock below is still stored.
    if (engine::SceneObject* panel = m.laterPanel ? unlockPanel2_ : unlockPanel_) panel->setActive(true);
    // No save here: LevelProgress::advance() saves once after this call, together with the
    // unlocked level count.
    store.setInt(m.key, 1);
  }
}
