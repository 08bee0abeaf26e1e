/*
 * Reads saved progress within fixed limits and logs values outside them. The store is const
 * throughout, so a bad value is tolerated on reading, never repaired.
 */
#include "Assets/Scripts/frontend/StoredProgress.h"

#include <algorithm>
#include <string>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/scoring/StarRecord.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace {

// A count one above the last level is still valid, so it is neither cut down nor reported.
constexpr int kMostUnlocked = LevelManager::kLevelCount + 1;

// Both limits are allowed values. A missing key is normal and stays silent; without that check,
// the fallback value could be reported as if it had been stored.
void warnUnlessWithin(const engine::Store& store, const std::string& key, int lowest, int highest, const char* instead) {
  if (!store.hasKey(key)) return;
  const int stored = store.getInt(key);
  if (stored >= lowest && stored <= highest) return;
  engine::Log::shared().warning("the stored progress value " + std::to_string(stored) + " of \"" + key + "\" is outside " +
                                std::to_string(lowest) + " to " + std::to_string(highest) + "; " + instead);
}

}  // namespace

// A missing key gives 1, a stored 0 or -5 also gives 1, and anything above kMostUnlocked gives
// kMostUnlocked.
int StoredProgress::unlockedLevels(const engine::Store& store) {
  return std::clamp(store.getInt(GameConstants::unlockedLevels, 1), 1, kMostUnlocked);
}

void StoredProgress::warnAboutOutOfRange(const engine::Store& store) {
  warnUnlessWithin(store, GameConstants::unlockedLevels, 1, kMostUnlocked, "the nearest of them is used");
  // The showroom unlocks a vehicle only on exactly 1, so a stored 2 is reported and leaves it
  // locked.
  for (const std::string* car : {&GameConstants::car1, &GameConstants::car2, &GameConstants::car3, &GameConstants::car4,
                                 &GameConstants::car5, &GameConstants::car6})
    warnUnlessWithin(store, *car, 0, 1, "the vehicle stays locked");
  // Star keys are numbered from 1, so the loop includes kLevelCount itself.
  for (int level = 1; level <= LevelManager::kLevelCount; ++level)
    warnUnlessWithin(store, StarRecord::key(level), 0, StarRecord::kMostStars, "the nearest of them is used");
}
