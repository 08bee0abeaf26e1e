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
  // Repeats of the texture per metre (a decal's: over its shape).
  Vec2 tiling{1.0f, 1.0f};
  // Glowing materials ignore lighting (lamps, blinking lights, arrows).
  bool emissive = false;
  // Paint on a surface (a number, an arrow): the texture is stretched once
  // over the shape and its transparent parts let the surface show through.
  bool decal = false;
  // Laid over another look rather than replacing it (an obstacle's blink):
  // set on a renderer, the surfaces it covers keep their textures and their
  // shading, their colour drawn towards this colour by its alpha (0 to 1);
  // `emissive` then adds a faint glow of the tinted colour.
  bool tint = false;
};

}  // namespace engine
