/*
 * Loads models on demand and remembers the outcome by name, whether a model or a refusal. A name
 * is first reduced to its key, then looked up, and only a new key is checked and read from disk.
 */
#include "platform/model/ModelLibrary.h"

#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "platform/model/GltfReader.h"

namespace engine {

namespace {

// Asset names are relative paths that stay inside the asset folder.
bool safeName(const std::filesystem::path& name) {
  // A root path would make the later join with the asset root discard that root.
  if (name.empty() || name.has_root_path()) return false;
  for (const auto& part : name) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

ModelLibrary::ModelLibrary(std::filesystem::path assetRoot) : assetRoot_(std::move(assetRoot)) {}

ModelLibrary& ModelLibrary::of(World& world) {
  if (auto* library = world.findSystem<ModelLibrary>()) return *library;
  return world.addSystem<ModelLibrary>(world.settings().assetRoot);
}

std::shared_ptr<const Model> ModelLibrary::get(const std::string& name) {
  // "Models/suv" and "Models/suv.gltf" are the same model.
  std::filesystem::path file(name);
  if (file.extension() == ".gltf") file.replace_extension();
  if (const auto it = models_.find(file.string()); it != models_.end()) return it->second;
  const std::string key = file.string();
  // The null entry is made before the checks, so every refusal below is remembered. The reference
  // stays valid because a map doesn't move its elements.
  std::shared_ptr<const Model>& slot = models_[key];
  if (!safeName(file)) {
    Log::shared().error("Cannot load model '" + name + "': a model is named by a path inside the asset folder");
    return nullptr;
  }
  if (!file.has_extension()) file += ".gltf";
  ModelReadResult result = readGltfModel(assetRoot_ / file, key);
  if (!result.model) Log::shared().error(result.error);
  slot = std::move(result.model);
  return slot;
}

}  // namespace engine
