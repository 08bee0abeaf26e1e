#pragma once

#include <string>

#include "platform/core/FieldCodec.h"

namespace engine {

// A picture by name: a built-in icon ("steering_wheel", "arrow_left", ...)
// or a PNG under Assets/Sprites/.
struct Sprite {
  std::string name;
  bool operator==(const Sprite&) const = default;
};

template <>
struct FieldCodec<Sprite> {
  static void read(const nlohmann::json& v, Sprite& out, ReferenceResolver& r) {
    FieldCodec<std::string>::read(v, out.name, r);
  }
};

}  // namespace engine
