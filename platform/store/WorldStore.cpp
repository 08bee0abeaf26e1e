/*
 * Gives a world one progress store, created on the first request and found among the world's
 * systems afterwards.
 */
#include "platform/store/WorldStore.h"

#include <system_error>
#include <utility>

#include "platform/core/World.h"

namespace engine {

Store& WorldStore::of(World& world) {
  if (auto* existing = world.findSystem<WorldStore>()) return existing->store();
  const std::filesystem::path folder = world.settings().dataDir;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Store& store = world.addSystem<WorldStore>(folder / "progress.store").store();
  store.setSavedHandler(world.settings().dataWritten);
  return store;
}

WorldStore::WorldStore(std::filesystem::path file) : store_(std::move(file)) {}

// The result is dropped: save() logs its own failures, and an in-memory store writes nothing.
WorldStore::~WorldStore() { store_.save(); }

}  // namespace engine
