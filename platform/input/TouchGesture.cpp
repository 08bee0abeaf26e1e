#include "platform/input/TouchGesture.h"

#include <vector>

#include "platform/input/Input.h"

namespace engine {

namespace {
// Two fingers closer than this a frame ago give no pinch: their ratio would
// leap with a pixel of jitter.
constexpr float kLeastPinchPixels = 8.0f;
}  // namespace

TouchGesture TouchGesture::of(const Input& input, const std::set<int>& ignored) {
  std::vector<const Touch*> fingers;
  for (const auto& [id, touch] : input.touches()) {
    if (touch.free() && !ignored.contains(id)) fingers.push_back(&touch);
  }
  TouchGesture gesture;
  if (fingers.empty()) return gesture;
  for (const Touch* finger : fingers) gesture.dragPixels += finger->moved;
  gesture.dragPixels /= static_cast<float>(fingers.size());
  if (fingers.size() >= 2) {
    const Touch& a = *fingers[0];
    const Touch& b = *fingers[1];
    const float before = glm::length((a.position - a.moved) - (b.position - b.moved));
    if (before >= kLeastPinchPixels) gesture.pinchScale = glm::length(a.position - b.position) / before;
  }
  return gesture;
}

}  // namespace engine
