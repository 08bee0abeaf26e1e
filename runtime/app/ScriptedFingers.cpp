/*
 * Turns one script line into an SDL touch event, with at_ carrying each finger's last position
 * from call to call.
 */
#include "runtime/app/ScriptedFingers.h"

#include "platform/log/Log.h"

namespace engine {

bool ScriptedFingers::push(const InputScript::Event& line) {
  const bool up = line.action == "finger-up";
  // A lift uses the remembered position, not the line's own, so it is read before the erase below.
  const Vec2 at = up ? at_[line.finger] : line.position;
  if (up)
    at_.erase(line.finger);
  else
    at_[line.finger] = at;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_Event event{};
  event.type = line.action == "finger-down" ? SDL_FINGERDOWN : up ? SDL_FINGERUP : SDL_FINGERMOTION;
  event.tfinger.timestamp = SDL_GetTicks();
  event.tfinger.touchId = kTouchDevice;
  event.tfinger.fingerId = line.finger;
  // Pixel 320 of a 1280 wide window is sent as 0.25; a zero size sends 0 instead of dividing.
  event.tfinger.x = width > 0 ? at.x / static_cast<float>(width) : 0.0f;
  event.tfinger.y = height > 0 ? at.y / static_cast<float>(height) : 0.0f;
  event.tfinger.pressure = up ? 0.0f : 1.0f;
  event.tfinger.windowID = SDL_GetWindowID(window_);
  if (SDL_PushEvent(&event) == 1) return true;
  Log::shared().error("input script line " + std::to_string(line.line) + ": the finger event was not queued: " +
                      SDL_GetError());
  return false;
}

}  // namespace engine
