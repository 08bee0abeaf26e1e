#pragma once

#include <cstdint>
#include <vector>

#include "runtime/ui/UiItem.h"

namespace engine {

class World;

// The UI of every live canvas laid out for a window, as items drawn in list
// order (canvases by sort order, then depth first). UI buttons get the index
// of `buttonIds` that names their component.
class UiView {
 public:
  void build(World& world, glm::ivec2 windowSizePx, std::vector<UiItem>& ui);
  // The Button component behind a UI button id of the last build; 0 for none.
  std::uint64_t buttonComponent(int uiId) const;
  const std::vector<std::uint64_t>& buttonIds() const { return buttonIds_; }

 private:
  std::vector<std::uint64_t> buttonIds_;
};

}  // namespace engine
