/*
 * Converts quality presets to and from their names and reads the stored choice, using the
 * enumerator's number as the index into one name table.
 */
#include "platform/render/GraphicsQuality.h"

#include <array>

#include "platform/store/Store.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 3> kNames{"low", "medium", "high"};
}

std::optional<GraphicsQuality> graphicsQualityNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<GraphicsQuality>(i);
  }
  return std::nullopt;
}

std::string_view nameOf(GraphicsQuality quality) { return kNames[static_cast<std::size_t>(quality)]; }

GraphicsQuality storedGraphicsQuality(const Store& store) {
  const int stored = store.getInt(kGraphicsQualityKey, static_cast<int>(GraphicsQuality::Medium));
  // The range check comes before the cast because nameOf indexes the table unchecked; a stored 3
  // gives Medium.
  return stored >= 0 && stored < static_cast<int>(kNames.size()) ? static_cast<GraphicsQuality>(stored) : GraphicsQuality::Medium;
}

}  // namespace engine
