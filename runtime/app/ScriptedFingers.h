#pragma once

#include <SDL.h>

#include <map>

#include "platform/math/Math.h"
#include "platform/script/InputScript.h"

namespace engine {

// An input script's finger lines as SDL's own finger events, pushed on its
// event queue, so a windowed run's scripted fingers take the path a real
// touchscreen's take (the devices' finger handling, their ids, the bridge).
// Positions are window pixels of `window`, sent as fractions of its size.
class ScriptedFingers {
 public:
  // The touch device the events name, apart from any real one.
  static constexpr SDL_TouchID kTouchDevice = 0x5C217;

  explicit ScriptedFingers(SDL_Window* window) : window_(window) {}
  // Pushes the event for one finger line; false when SDL's queue refused it.
  bool push(const InputScript::Event& line);

 private:
  SDL_Window* window_;
  // Where each finger down was last sent: a lift is sent there.
  std::map<int, Vec2> at_;
};

}  // namespace engine
