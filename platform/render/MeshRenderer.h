#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

class Material;

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane, Wheel };

// Draws a primitive shape, unit sized and scaled by the object's transform,
// with its materials (the first one colours the shape).
class MeshRenderer : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  MeshShape mesh = MeshShape::Box;
  std::vector<Material*> materials;

  Material* material() const { return materials.empty() ? nullptr : materials.front(); }
  // Replaces the first material (adds one when the list is empty).
  void setMaterial(Material* m);
};

}  // namespace engine
