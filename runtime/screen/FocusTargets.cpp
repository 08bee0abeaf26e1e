/*
 * Finds which drawn buttons may take the focus, in two passes over the item list. A backward scan
 * finds the last item that blocks the whole window, then a forward pass gathers the usable buttons
 * after it, in drawing order.
 */
#include "runtime/screen/FocusTargets.h"

namespace engine {

namespace {

// Half a pixel of slack: a stretched panel's edges come out of float sums.
constexpr float kEdgeSlackPx = 0.5f;

// In a 1280 px wide window a panel from 0.3 to 1279.7 still counts as covering it, since the
// limits are 0.5 and 1279.5.
bool coversWindow(const PixelRect& r, glm::vec2 window) {
  return r.x <= kEdgeSlackPx && r.y <= kEdgeSlackPx && r.x + r.width >= window.x - kEdgeSlackPx &&
         r.y + r.height >= window.y - kEdgeSlackPx;
}

// A window-wide item that lets the pointer through does not hold the focus, and neither does a
// button, however large.
bool blocksWindow(const UiItem& item, glm::vec2 window) {
  if (const auto* panel = std::get_if<UiPanel>(&item)) return panel->blocksPointer && coversWindow(panel->rect, window);
  if (const auto* image = std::get_if<UiImage>(&item)) return image->blocksPointer && coversWindow(image->rect, window);
  return false;
}

}  // namespace

std::vector<FocusTarget> focusTargets(const std::vector<UiItem>& items, glm::vec2 windowPx) {
  // Stays 0 when nothing blocks the window, so the whole list is searched.
  std::size_t first = 0;
  for (std::size_t i = items.size(); i-- > 0;) {
    if (blocksWindow(items[i], windowPx)) {
      first = i + 1;
      break;
    }
  }
  std::vector<FocusTarget> targets;
  for (std::size_t i = first; i < items.size(); ++i) {
    const auto* button = std::get_if<UiButton>(&items[i]);
    if (!button || !button->interactable || !button->focusable) continue;
    const PixelRect& r = button->rect;
    if (r.width <= 0 || r.height <= 0) continue;  // shrunk away by its panel's animation
    targets.push_back({button->id, {r.x, r.y, r.width, r.height}, button->focusPreference});
  }
  return targets;
}

}  // namespace engine
