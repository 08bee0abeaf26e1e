#pragma once

#include <cstdint>
#include <span>

#include "platform/core/FieldCodec.h"

// Which of its angles a SmoothMouseLook applies.
enum class RotationAxes : std::int32_t { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

// Scene files may name the value or give its number.
template <>
struct engine::EnumNames<RotationAxes> {
  static std::span<const char* const> names() {
    static const char* const n[] = {"MouseXAndY", "MouseX", "MouseY"};
    return n;
  }
};
