#include "Assets/Scripts/scoring/StarRecord.h"

#include <algorithm>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/store/Store.h"

std::string StarRecord::key(int level) { return GameConstants::levelStars + std::to_string(level); }

// A value edited out of range by hand reads as the nearest valid one.
int StarRecord::best(const engine::Store& store, int level) {
  return std::clamp(store.getInt(key(level), 0), 0, kMostStars);
}

bool StarRecord::keep(engine::Store& store, int level, int stars) {
  stars = std::clamp(stars, 0, kMostStars);
  if (stars <= best(store, level)) return false;
  store.setInt(key(level), stars);
  return true;
}
