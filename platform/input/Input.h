#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/input/Touch.h"
#include "platform/math/Math.h"

namespace engine {

// The input the components read during one frame. The window's devices or
// an input script fill it before each frame; `endFrame` clears what lasts
// only one frame (presses, releases, pointer and wheel movement).
// Keys are named in lower case: "up", "down", "left", "right", "w", "space",
// "escape"... Gamepad buttons have names of their own (platform/input/PadButtons.h).
class Input {
 public:
  bool getKey(const std::string& key) const { return held_.count(key) > 0; }
  bool getKeyDown(const std::string& key) const { return pressed_.count(key) > 0; }
  bool getKeyUp(const std::string& key) const { return released_.count(key) > 0; }
  bool getPadButton(const std::string& button) const { return padHeld_.count(button) > 0; }
  bool getPadButtonDown(const std::string& button) const { return padPressed_.count(button) > 0; }
  bool getPadButtonUp(const std::string& button) const { return padReleased_.count(button) > 0; }
  // The device's back key: Escape, or the gamepad's B or back button.
  bool backPressed() const {
    return getKeyDown("escape") || getPadButtonDown("b") || getPadButtonDown("back");
  }
  bool backReleased() const { return getKeyUp("escape") || getPadButtonUp("b") || getPadButtonUp("back"); }

  // "Mouse X", "Mouse Y" (pointer movement this frame, in axis units),
  // "Mouse ScrollWheel" (wheel steps), "Horizontal", "Vertical" (-1..1),
  // "Look X", "Look Y" (the gamepad's right stick, -1..1, up positive),
  // "Stick X", "Stick Y" (the gamepad's left stick alone, -1..1, up positive).
  float getAxis(const std::string& axis) const;
  // What the devices (a gamepad, an input script) set on an axis, without
  // the keys that "Horizontal" and "Vertical" also read.
  float deviceAxis(const std::string& axis) const;
  // What the keys alone give "Horizontal" (right/d, left/a) and "Vertical"
  // (up/w, down/s): -1, 0 or 1; 0 for other axes.
  float keyAxis(const std::string& axis) const;
  // One of the axes above.
  static bool isAxisName(const std::string& axis);
  // The axes that describe movement during one frame and so start each frame at 0.
  static bool isPerFrameAxis(const std::string& axis);

  // Pointer button 0 (the mouse's left button, or a touch) as the game sees
  // it: a press that the UI took (it began on a button) is not held here, so
  // a tap on a button does not also drag the camera or turn the wheel.
  bool pointerHeld() const { return pointerHeld_ && !pointerOnUi_; }
  // The button itself, whoever takes it, and its edges this frame; the UI's
  // hit-testing reads these.
  bool pointerButtonHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerReleased() const { return pointerReleased_; }
  // Set by the UI each frame before the game's updates.
  void setPointerOnUi(bool onUi) { pointerOnUi_ = onUi; }
  // Pointer movement of one pixel moves "Mouse X" / "Mouse Y" this much.
  static constexpr float kAxisPerPixel = 0.1f;

  // Pixels from the window's top-left.
  const Vec2& pointerPosition() const { return pointerPosition_; }
  // The window's size in pixels, which screen rectangles are laid out on.
  const Vec2& screenSize() const { return screenSize_; }
  void setScreenSize(const Vec2& pixels) { screenSize_ = pixels; }

  void pressKey(const std::string& key);
  void releaseKey(const std::string& key);
  void pressPadButton(const std::string& button);
  void releasePadButton(const std::string& button);
  void setAxis(const std::string& axis, float value) { axes_[axis] = value; }
  // The keys' and gamepad buttons' state this frame, which a recorder of
  // the input keeps.
  const std::set<std::string>& heldKeys() const { return held_; }
  const std::set<std::string>& keysPressed() const { return pressed_; }
  const std::set<std::string>& keysReleased() const { return released_; }
  const std::set<std::string>& padButtonsHeld() const { return padHeld_; }
  const std::set<std::string>& padButtonsPressed() const { return padPressed_; }
  const std::set<std::string>& padButtonsReleased() const { return padReleased_; }
  // Moves the pointer (feeding "Mouse X" and "Mouse Y", up positive) and sets button 0.
  void setPointer(const Vec2& positionPixels, bool held);

  // Fingers, apart from the pointer: the ones on the screen and those lifted
  // this frame, by id. A finger never moves the pointer or its axes.
  const std::map<int, Touch>& touches() const { return touches_; }
  const Touch* touch(int id) const;
  // A finger that comes down again within the frame it lifted reads as
  // lifted, then down (pressed, released and held). Moving or lifting a
  // finger that is not down does nothing.
  void touchDown(int id, const Vec2& positionPixels);
  void touchMove(int id, const Vec2& positionPixels);
  void touchUp(int id);
  // Set by the UI each frame before the game's updates.
  void setTouchOnUi(int id, bool onUi);
  void endFrame();

 private:
  std::set<std::string> held_;
  std::set<std::string> pressed_;
  std::set<std::string> released_;
  std::set<std::string> padHeld_;
  std::set<std::string> padPressed_;
  std::set<std::string> padReleased_;
  std::map<std::string, float> axes_;
  std::map<int, Touch> touches_;
  Vec2 pointerPosition_{0.0f};
  Vec2 screenSize_{1280.0f, 720.0f};
  bool pointerHeld_ = false;
  bool pointerOnUi_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
};

}  // namespace engine
