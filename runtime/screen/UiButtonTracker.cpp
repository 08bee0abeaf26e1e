/*
 * Follows one pointer across frames by hit-testing its position against the drawn items. update
 * applies the press and release edges to held_ and captured_ and refills clicked_, so clicks last
 * until the next update. markPressed only reads that state to colour a list.
 */
#include "runtime/screen/UiButtonTracker.h"

namespace engine {

const UiButton* UiButtonTracker::topButtonAt(const std::vector<UiItem>& items, glm::vec2 pointPx) {
  // Later items are drawn on top, so the search runs backwards. Text is passed over and does not
  // shield a button.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (const auto* button = std::get_if<UiButton>(&*it)) {
      if (button->rect.contains(pointPx)) return button;
    } else if (const auto* panel = std::get_if<UiPanel>(&*it)) {
      if (panel->blocksPointer && panel->rect.contains(pointPx)) return nullptr;
    } else if (const auto* image = std::get_if<UiImage>(&*it)) {
      if (image->blocksPointer && image->rect.contains(pointPx)) return nullptr;
    }
  }
  return nullptr;
}

const UiButton* UiButtonTracker::findButton(const std::vector<UiItem>& items, int id) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (const auto* button = std::get_if<UiButton>(&*it); button && button->id == id) return button;
  }
  return nullptr;
}

void UiButtonTracker::update(const std::vector<UiItem>& items, const RawInput& input) {
  clicked_.clear();
  // A held button that went away or was switched off lets go.
  if (held_) {
    // Checked before the edges, so a button greyed in the very frame of the release is not
    // clicked.
    const UiButton* button = findButton(items, *held_);
    if (!button || !button->interactable) held_.reset();
  }
  const UiButton* hit = topButtonAt(items, input.pointerPx);
  const ButtonState& pointer = input.pointer;
  // Both edges in one frame: still held at its end means up came first, then down again.
  if (pointer.pressed && pointer.released && pointer.held) {
    // Pressing first would overwrite held_ and lose the click that ends the earlier press.
    release(hit);
    press(hit);
  } else {
    if (pointer.pressed) press(hit);
    if (pointer.released) release(hit);
  }
  // Also ends a press whose release edge never arrived.
  if (!pointer.held) {
    held_.reset();
    captured_ = false;
  }
  if (slideOff_ == SlideOff::Releases && held_ && (!hit || hit->id != *held_)) held_.reset();
}

void UiButtonTracker::markPressed(std::vector<UiItem>& items, glm::vec2 pointerPx) const {
  for (UiItem& item : items) {
    auto* button = std::get_if<UiButton>(&item);
    if (button && button->interactable && pointerHeldOn(button->id) && button->rect.contains(pointerPx))
      button->pressed = true;
  }
}

void UiButtonTracker::press(const UiButton* hit) {
  held_.reset();
  // A greyed button captures the press without being held.
  captured_ = hit != nullptr;
  if (hit && hit->interactable) held_ = hit->id;
}

void UiButtonTracker::release(const UiButton* hit) {
  if (held_ && hit && hit->interactable && hit->id == *held_) clicked_.push_back(*held_);
  held_.reset();
}

}  // namespace engine
