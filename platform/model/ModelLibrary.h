#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/WorldSystem.h"
#include "platform/model/Model.h"

namespace engine {

// Models by their asset name ("Models/vehicles/suv", the .gltf extension
// optional), read once from the world's asset folder and kept for the
// world's life, so every car of a level shares one copy.
class ModelLibrary : public WorldSystem {
 public:
  explicit ModelLibrary(std::filesystem::path assetRoot);
  // The world's library, added on first use.
  static ModelLibrary& of(World& world);

  // The model, or nullptr after an error line naming the model and what is
  // wrong; a name that failed is not read again (and not logged again).
  std::shared_ptr<const Model> get(const std::string& name);

 private:
  std::filesystem::path assetRoot_;
  std::map<std::string, std::shared_ptr<const Model>> models_;  // null: refused
};

}  // namespace engine
