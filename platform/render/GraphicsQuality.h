#pragma once

#include <optional>
#include <string_view>

namespace engine {

class Store;

// How much the renderer spends on a frame: the player's choice among three
// presets. Stored as its number under kGraphicsQualityKey.
enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

inline constexpr const char* kGraphicsQualityKey = "graphicsQuality";

// "low", "medium", "high"; nothing for any other text.
std::optional<GraphicsQuality> graphicsQualityNamed(std::string_view name);
std::string_view nameOf(GraphicsQuality quality);
// The stored choice; medium when none is stored or the stored number is no preset.
GraphicsQuality storedGraphicsQuality(const Store& store);

}  // namespace engine
