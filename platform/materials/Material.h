#pragma once

#include <string>

#include "platform/math/Math.h"

namespace engine {

// A surface look shared by mesh renderers: colour and optional texture.
class Material {
 public:
  std::string name;
  Vec4 colour{1.0f};
  // A built-in procedural texture ("asphalt", "grass", "parking_lines", ...) or empty.
  std::string texture;
  // Glowing materials ignore lighting (lamps, blinking lights, arrows).
  bool emissive = false;
};

}  // namespace engine
