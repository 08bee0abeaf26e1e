#pragma once

#include <cstdint>
#include <vector>

#include "runtime/render/FrameView.h"

namespace engine {

class World;

// Builds what a frame shows from the scene: the live camera with the
// highest depth (a tie goes to the later one in scene order), the lights,
// every live mesh renderer, and the UI of every live canvas laid out for the
// window. UI buttons get the index of `buttonIds` that names their component.
class SceneView {
 public:
  void build(World& world, glm::ivec2 windowSizePx, FrameView& frame);
  // The Button component behind a UI button id of the last build.
  std::uint64_t buttonComponent(int uiId) const;
  const std::vector<std::uint64_t>& buttonIds() const { return buttonIds_; }

 private:
  void addCamera(World& world, FrameView& frame);
  void addLightsAndMeshes(World& world, FrameView& frame);
  void addUi(World& world, glm::ivec2 windowSizePx, FrameView& frame);

  std::vector<std::uint64_t> buttonIds_;
};

}  // namespace engine
