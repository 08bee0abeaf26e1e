#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/materials/Material.h"

namespace engine {

// The materials that scenes name. A material lives as long as the world, so
// a renderer that survives a scene change never holds a dangling one.
class MaterialLibrary {
 public:
  // Creates the material, or returns the existing one of that name updated.
  Material& define(const Material& material);
  Material* find(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<Material>> materials_;
};

}  // namespace engine
