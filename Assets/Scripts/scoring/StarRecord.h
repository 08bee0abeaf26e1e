#pragma once

#include <string>

namespace engine {
class Store;
}  // namespace engine

// The best stars earned on each level, kept in the store beside the progress
// keys: one key per level, GameConstants::levelStars followed by the level
// number, holding 1 to 3. A level never finished with stars has no key.
class StarRecord {
 public:
  StarRecord() = delete;

  static constexpr int kMostStars = 3;

  static std::string key(int level);
  // 0 when the level has no stars yet.
  static int best(const engine::Store& store, int level);
  // Keeps `stars` when it beats the best so far; a worse or equal run leaves
  // the store untouched. True when it was kept. The caller saves, with the
  // rest of what the level's end changes, so a crash keeps all or none of it.
  static bool keep(engine::Store& store, int level, int stars);
};
