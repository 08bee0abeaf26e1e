#pragma once

#include "runtime/input/RawInput.h"
#include "runtime/ui/UiItem.h"

#include <optional>
#include <vector>

namespace engine {

// Touch-style buttons from one pointer: a button is clicked when the pointer
// goes down on it and comes up on it again; sliding off before letting go
// cancels the click. For the mouse a button held down stays held until the
// pointer comes up, even when it slides off (a hand on the mouse drifts). A
// finger that slides off lets it go at once: among several fingers on the
// screen the one that left a control is no longer pressing it, and sliding
// back on does not press it again.
// Only the top-most item under the pointer counts; blocking panels and
// images, and buttons that are not interactable, keep presses from what is under them.
class UiButtonTracker {
 public:
  enum class SlideOff { Keeps, Releases };
  explicit UiButtonTracker(SlideOff slideOff = SlideOff::Keeps) : slideOff_(slideOff) {}

  // Once a frame, with the UI items the player sees and this frame's input.
  void update(const std::vector<UiItem>& items, const RawInput& input);

  // Ids of the buttons clicked this frame.
  const std::vector<int>& clicked() const { return clicked_; }
  // The pointer went down on this button and has not come up yet.
  bool pointerHeldOn(int id) const { return held_ && *held_ == id; }
  const std::optional<int>& heldButton() const { return held_; }
  // The pointer went down on a button (usable or greyed) and is still down:
  // the whole press is the UI's, wherever it slides.
  bool pointerCaptured() const { return captured_; }
  // Marks the held button of `items` pressed while the pointer is over it
  // (and leaves the others as they are, for other pointers).
  void markPressed(std::vector<UiItem>& items, glm::vec2 pointerPx) const;

 private:
  // The button that is the top-most item under the point; null when there is none.
  static const UiButton* topButtonAt(const std::vector<UiItem>& items, glm::vec2 pointPx);
  static const UiButton* findButton(const std::vector<UiItem>& items, int id);
  void press(const UiButton* hit);
  void release(const UiButton* hit);

  SlideOff slideOff_;
  std::vector<int> clicked_;
  std::optional<int> held_;
  bool captured_ = false;
};

}  // namespace engine
