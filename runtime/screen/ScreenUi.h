#pragma once

#include <cstdint>
#include <vector>

#include "runtime/screen/UiButtonTracker.h"
#include "runtime/ui/UiItem.h"
#include "runtime/screen/AdOverlay.h"
#include "runtime/screen/UiView.h"

namespace engine {

class World;

// The UI the player sees and touches: the scene's canvases with the ad
// overlay on top. The pointer it reads is the world's input, whoever moved it
// (the mouse, a touch, an input script), so every source presses buttons the
// same way, windowed or headless. Each frame, before the world's step:
//   handlePointer(world);
// The world does not change between the end of one frame and this call, so
// the UI it lays out then is the one the last frame showed.
class ScreenUi {
 public:
  // Judges the pointer against the UI the player sees: clicks, the held
  // button, and whether the game or the UI owns the press. While the pointer
  // is up and holds nothing it does no work.
  void handlePointer(World& world);
  // Lays the UI out for the input's screen size, as it is to be drawn.
  const std::vector<UiItem>& layout(World& world);

 private:
  void holdButton(World& world, std::uint64_t componentId);

  UiView view_;
  AdOverlay ads_;
  UiButtonTracker buttons_;
  std::vector<UiItem> items_;
  // The Button component the pointer holds down; 0 for none.
  std::uint64_t heldComponent_ = 0;
};

}  // namespace engine
