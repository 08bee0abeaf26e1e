#pragma once

namespace engine {
class Store;
}  // namespace engine

// The saved progress as the game can hold it: "unlockedLevels" from 1 to one
// past the last level, each "car" key 0 or 1, each level's stars 0 to 3
// (see StarRecord). A value out of its range (a file edited by hand or
// written by some other build) reads as the nearest valid one.
class StoredProgress {
 public:
  StoredProgress() = delete;

  // How many levels may be played; 1 when the key is absent.
  static int unlockedLevels(const engine::Store& store);
  // One warning line for each progress key whose stored value is out of
  // its range, naming the key, the value and what is used instead.
  static void warnAboutOutOfRange(const engine::Store& store);
};
