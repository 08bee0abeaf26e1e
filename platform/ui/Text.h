#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };

// A line or block of text drawn in its object's UI rectangle.
class Text : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::string text;
  float fontSize = 28.0f;  // reference pixels
  Vec4 colour{1.0f};
  TextAlign align = TextAlign::Centre;
  bool bold = false;
};

}  // namespace engine
