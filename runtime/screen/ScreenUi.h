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
// same way, windowed or headless. Each frame:
//   handlePointer(world); world.step(dt); layout(world);
class ScreenUi {
 public:
  // Judges the pointer against the UI laid out last (the one the player
  // saw): clicks, the held button, and whether the game or the UI owns the
  // press.
  void handlePointer(World& world);
  // Lays the UI out again for the input's screen size.
  void layout(World& world);
  const std::vector<UiItem>& items() const { return items_; }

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
