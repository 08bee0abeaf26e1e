/*
 * Turns device events into state that can be polled for a frame. Press and release calls update
 * held sets and, only on a real change, one-frame edge sets; pointer and finger moves add up until
 * endFrame clears them. Axis reads combine the stored device values with what the held keys give.
 * Events must therefore arrive before the frame's readers, and endFrame must come after them.
 */
#include "platform/input/Input.h"

namespace engine {

bool Input::isPerFrameAxis(const std::string& axis) {
  return axis == "Mouse X" || axis == "Mouse Y" || axis == "Mouse ScrollWheel";
}

bool Input::isAxisName(const std::string& axis) {
  return isPerFrameAxis(axis) || axis == "Horizontal" || axis == "Vertical" || axis == "Look X" || axis == "Look Y" ||
         axis == "Stick X" || axis == "Stick Y";
}

float Input::deviceAxis(const std::string& axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

float Input::keyAxis(const std::string& axis) const {
  auto pair = [this](const char* plus, const char* plusAlt, const char* minus, const char* minusAlt) {
    // Two keys for the same direction still give 1, and opposite directions cancel to 0.
    return (getKey(plus) || getKey(plusAlt) ? 1.0f : 0.0f) - (getKey(minus) || getKey(minusAlt) ? 1.0f : 0.0f);
  };
  if (axis == "Horizontal") return pair("right", "d", "left", "a");
  if (axis == "Vertical") return pair("up", "w", "down", "s");
  return 0.0f;
}

float Input::getAxis(const std::string& axis) const {
  const float value = deviceAxis(axis) + keyAxis(axis);
  // A stick at 0.5 with "d" held sums to 1.5 and reads as 1; the other axes pass through
  // unclamped.
  return axis == "Horizontal" || axis == "Vertical" ? glm::clamp(value, -1.0f, 1.0f) : value;
}

void Input::pressKey(const std::string& key) {
  // A repeated press of a held key inserts nothing, so it raises no second edge.
  if (held_.insert(key).second) pressed_.insert(key);
}

void Input::releaseKey(const std::string& key) {
  if (held_.erase(key)) released_.insert(key);
}

void Input::pressPadButton(const std::string& button) {
  if (padHeld_.insert(button).second) padPressed_.insert(button);
}

void Input::releasePadButton(const std::string& button) {
  if (padHeld_.erase(button)) padReleased_.insert(button);
}

void Input::setPointer(const Vec2& positionPixels, bool held) {
  const Vec2 delta = positionPixels - pointerPosition_;
  // Several moves in one frame add up. Pixel y grows downward, hence the minus: 10 right and 20
  // down add 1 and -2.
  axes_["Mouse X"] += delta.x * kAxisPerPixel;
  axes_["Mouse Y"] -= delta.y * kAxisPerPixel;
  pointerPosition_ = positionPixels;
  if (held && !pointerHeld_) pointerPressed_ = true;
  if (!held && pointerHeld_) pointerReleased_ = true;
  pointerHeld_ = held;
}

const Touch* Input::touch(int id) const {
  const auto found = touches_.find(id);
  return found == touches_.end() ? nullptr : &found->second;
}

void Input::touchDown(int id, const Vec2& positionPixels) {
  Touch& touch = touches_[id];
  // A repeated down for a held finger counts as movement, keeping its onUi mark and raising no new
  // press.
  if (touch.held) return touchMove(id, positionPixels);
  // A new press starts with no owner and no movement of its own.
  touch.id = id;
  touch.position = positionPixels;
  touch.moved = Vec2(0.0f);
  touch.held = true;
  touch.pressed = true;
  touch.onUi = false;
}

void Input::touchMove(int id, const Vec2& positionPixels) {
  const auto found = touches_.find(id);
  if (found == touches_.end() || !found->second.held) return;
  // Must precede the position update, which overwrites the point the movement is measured from.
  found->second.moved += positionPixels - found->second.position;
  found->second.position = positionPixels;
}

void Input::touchUp(int id) {
  const auto found = touches_.find(id);
  if (found == touches_.end() || !found->second.held) return;
  found->second.held = false;
  found->second.released = true;
}

void Input::setTouchOnUi(int id, bool onUi) {
  if (const auto found = touches_.find(id); found != touches_.end()) found->second.onUi = onUi;
}

void Input::endFrame() {
  pressed_.clear();
  released_.clear();
  padPressed_.clear();
  padReleased_.clear();
  pointerPressed_ = false;
  pointerReleased_ = false;
  // Other axes keep their last value until set again.
  for (auto& [axis, value] : axes_) {
    if (isPerFrameAxis(axis)) value = 0.0f;
  }
  // Lifted fingers stay until here so that the frame can read their release.
  std::erase_if(touches_, [](const auto& entry) { return !entry.second.held; });
  for (auto& [id, touch] : touches_) {
    touch.pressed = touch.released = false;
    touch.moved = Vec2(0.0f);
  }
}

}  // namespace engine
