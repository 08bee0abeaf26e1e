#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/FocusKeys.h"
#include "platform/ui/FocusNavigator.h"
#include "runtime/screen/UiButtonTracker.h"
#include "runtime/ui/UiItem.h"
#include "runtime/screen/AdOverlay.h"
#include "runtime/screen/UiView.h"

namespace engine {

class World;

// The UI the player sees and touches: the scene's canvases with the ad
// overlay on top. The pointer it reads is the world's input, whoever moved it
// (the mouse, a touch, an input script), so every source presses buttons the
// same way, windowed or headless; so do the keys and the gamepad, which move
// a focus over the buttons and press the focused one. Each frame, before the
// world's step:
//   handleInput(world);
// The world does not change between the end of one frame and this call, so
// the UI it lays out then is the one the last frame showed.
class ScreenUi {
 public:
  // The pointer, then the focus keys.
  void handleInput(World& world);
  // Judges the pointer against the UI the player sees: clicks, the held
  // button, and whether the game or the UI owns the press. While the pointer
  // is up and holds nothing it does no work.
  void handlePointer(World& world);
  // Moves the focus and presses the focused button as a click does. The
  // first key after the mouse was used only shows where the focus is.
  void handleFocus(World& world);
  // Lays the UI out for the input's screen size, as it is to be drawn.
  const std::vector<UiItem>& layout(World& world);

  // The Button component the focus rests on; 0 for none (or an ad's button).
  std::uint64_t focusedButton() const;
  const FocusNavigator& focus() const { return focus_; }

 private:
  void holdButton(World& world, std::uint64_t componentId);
  // Clicks the buttons behind these UI ids, scene buttons and the ad overlay's alike.
  void click(World& world, const std::vector<int>& uiIds);

  UiView view_;
  AdOverlay ads_;
  UiButtonTracker buttons_;
  FocusNavigator focus_;
  FocusKeys keys_;
  std::vector<UiItem> items_;
  // The Button component the pointer holds down; 0 for none.
  std::uint64_t heldComponent_ = 0;
  std::optional<Vec2> lastPointerPx_;
};

}  // namespace engine
