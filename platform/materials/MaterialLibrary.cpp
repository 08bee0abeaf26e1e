/*
 * Stores materials by name, each in its own allocation. Redefining one assigns into the same
 * object, so pointers handed out earlier see the new look.
 */
#include "platform/materials/MaterialLibrary.h"

namespace engine {

Material& MaterialLibrary::define(const Material& material) {
  auto& slot = materials_[material.name];
  if (!slot) {
    slot = std::make_unique<Material>(material);
  } else {
    *slot = material;
  }
  return *slot;
}

Material* MaterialLibrary::find(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second.get();
}

}  // namespace engine
