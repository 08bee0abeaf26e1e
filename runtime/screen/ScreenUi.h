#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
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
// (the mouse, an input script), so every source presses buttons the same
// way, windowed or headless; each finger on the screen is a pointer of its
// own, so one holds the accelerator while another steers. The keys and the
// gamepad move a focus over the buttons and press the focused one. Each
// frame, before the world's step:
//   handleInput(world);
// The world does not change between the end of one frame and this call, so
// the UI it lays out then is the one the last frame showed.
class ScreenUi {
 public:
  // The pointer, then the focus keys.
  void handleInput(World& world);
  // Judges the pointer and each finger against the UI the player sees:
  // clicks, the held buttons, and whether the game or the UI owns each press.
  // While the pointer is up, no finger is down and nothing is held it does
  // no work.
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
  // The fingers' presses, each judged by its own tracker; a finger's tracker
  // ends with the frame it lifts in.
  void handleFingers(std::set<std::uint64_t>& held, std::vector<int>& clicked, Input& input);
  // Adds the Button component a tracker holds and the UI ids it clicked.
  void collect(const UiButtonTracker& tracker, std::set<std::uint64_t>& held, std::vector<int>& clicked) const;
  // Holds exactly these Button components of all the pointers held before.
  void holdButtons(World& world, const std::set<std::uint64_t>& componentIds);
  // Clicks the buttons behind these UI ids, scene buttons and the ad overlay's alike.
  void click(World& world, const std::vector<int>& uiIds);

  UiView view_;
  AdOverlay ads_;
  UiButtonTracker buttons_;
  std::map<int, UiButtonTracker> fingers_;
  FocusNavigator focus_;
  FocusKeys keys_;
  std::vector<UiItem> items_;
  // The Button components the pointer and the fingers hold down.
  std::set<std::uint64_t> heldComponents_;
  std::optional<Vec2> lastPointerPx_;
};

}  // namespace engine
