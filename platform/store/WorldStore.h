#pragma once

#include <filesystem>

#include "platform/core/WorldSystem.h"
#include "platform/store/Store.h"

namespace engine {

// The saved progress of one world: opened from "progress.store" in the
// world's data folder the first time a component asks for it, and saved once
// more when the world ends (after its objects are gone, so what their last
// callbacks wrote is kept).
class WorldStore : public WorldSystem {
 public:
  // The world's store, opened on first use.
  static Store& of(World& world);

  explicit WorldStore(std::filesystem::path file);
  ~WorldStore() override;

  Store& store() { return store_; }

 private:
  Store store_;
};

}  // namespace engine
