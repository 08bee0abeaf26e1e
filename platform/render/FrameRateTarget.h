#pragma once

#include <optional>

namespace engine {

class Store;

// The frame rate the game lowers the 3D view's resolution to hold: none
// (always full resolution), 30 or 60 frames a second. Stored as its number
// under kFrameRateTargetKey.
enum class FrameRateTarget { Off = 0, Thirty = 1, Sixty = 2 };

inline constexpr const char* kFrameRateTargetKey = "frameRateTarget";

// Sixty when nothing is stored or the stored number is no target.
FrameRateTarget storedFrameRateTarget(const Store& store);
// Milliseconds a frame may take; nothing for Off.
std::optional<double> frameBudgetMilliseconds(FrameRateTarget target);

}  // namespace engine
