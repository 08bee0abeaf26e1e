#include "platform/input/Input.h"

namespace engine {

bool Input::isPerFrameAxis(const std::string& axis) {
  return axis == "Mouse X" || axis == "Mouse Y" || axis == "Mouse ScrollWheel";
}

bool Input::isAxisName(const std::string& axis) {
  return isPerFrameAxis(axis) || axis == "Horizontal" || axis == "Vertical";
}

float Input::axisSetting(const std::string& axis) const {
  const auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

float Input::getAxis(const std::string& axis) const {
  float value = axisSetting(axis);
  if (axis == "Horizontal") value += (getKey("right") || getKey("d") ? 1.0f : 0.0f) - (getKey("left") || getKey("a") ? 1.0f : 0.0f);
  if (axis == "Vertical") value += (getKey("up") || getKey("w") ? 1.0f : 0.0f) - (getKey("down") || getKey("s") ? 1.0f : 0.0f);
  if (axis == "Horizontal" || axis == "Vertical") value = glm::clamp(value, -1.0f, 1.0f);
  return value;
}

void Input::pressKey(const std::string& key) {
  if (held_.insert(key).second) pressed_.insert(key);
}

void Input::releaseKey(const std::string& key) {
  if (held_.erase(key)) released_.insert(key);
}

void Input::setPointer(const Vec2& positionPixels, bool held) {
  const Vec2 delta = positionPixels - pointerPosition_;
  axes_["Mouse X"] += delta.x * kAxisPerPixel;
  axes_["Mouse Y"] -= delta.y * kAxisPerPixel;
  pointerPosition_ = positionPixels;
  if (held && !pointerHeld_) pointerPressed_ = true;
  if (!held && pointerHeld_) pointerReleased_ = true;
  pointerHeld_ = held;
}

void Input::endFrame() {
  pressed_.clear();
  released_.clear();
  pointerPressed_ = false;
  pointerReleased_ = false;
  for (auto& [axis, value] : axes_) {
    if (isPerFrameAxis(axis)) value = 0.0f;
  }
}

}  // namespace engine
