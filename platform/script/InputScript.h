#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class World;

// Timed input for a run without a player: one event a line, at seconds of
// real time since the start, in time order. '#' starts a comment.
//   1.5 key down up          hold a key ("up", "space", "escape", "f11", "\"left shift\"",
//                            ...; see platform/input/KeyNames.h), an unknown key is an error
//   4.0 key up up            release it
//   2.0 pad a down           hold a gamepad button ("a", "b", "start", "up" on the d-pad, ...;
//                            see platform/input/PadButtons.h); "pad a up" lets it go
//   6.0 click Canvas/Pause   click the button of that object
//   2.0 press Canvas/Gas     hold a hold-to-use button (release: "release PATH");
//                            the hold lasts until its release, whatever the mouse does
//   3.0 pointer 640 360 down pointer button 0 at window pixels (down, up, move);
//                            it presses what lies there on screen, as a touch does
//                            (buttons, the steering wheel, an ad's close button)
//   3.0 finger down 0 640 360  a finger, by an id of its own (a whole number from 0), comes
//                            down at window pixels, as the pointer lines give them; each
//                            finger is a pointer of its own, so two hold two controls
//   3.1 finger move 0 700 360  moves it; "finger up 0" lifts it (a finger that is not
//                            down cannot move or lift, one that is down cannot come down)
//   3.2 axis "Mouse X" 0.5   set an axis (one of Input's) for that frame (quote names with spaces)
//   3.4 axis Vertical 1 hold hold a stick axis (Horizontal, Vertical, "Look X", ...) at a value from then
//                            on, whatever the devices say, until the next line for it
//   5.0 probe Player         log where the object with that tag stands and which way it faces:
//                            "probe at 5 s: Player at (X, Y, Z) heading H" (degrees from +z
//                            towards +x), for a test that drives the game from outside
class InputScript {
 public:
  struct Event {
    double atSeconds = 0.0;
    std::string action;  // key-down, key-up, pad-down, pad-up, click, press, release, pointer-*, finger-*, axis, probe
    std::string name;
    Vec2 position{0.0f};
    bool down = false;
    float value = 0.0f;
    bool hold = false;  // axis: kept until the next line for the same axis
    int finger = 0;
    int line = 0;
    bool operator==(const Event& other) const = default;
  };

  // Nullopt with `error` naming the line when the text is not a valid script.
  static std::optional<InputScript> parse(const std::string& text, std::string& error);
  static std::optional<InputScript> load(const std::string& path, std::string& error);

  // Applies every event due by `nowSeconds` that has not been applied yet.
  // An event naming an object that is not there is an error line.
  void apply(World& world, double nowSeconds);
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<Event>& events() const { return events_; }
  // The latest event applied, nullptr before the first.
  const Event* lastApplied() const { return next_ == 0 ? nullptr : &events_[next_ - 1]; }

  // Where the finger lines go instead of the world's input: the window hands
  // them to its devices as the system's own finger events, so they take the
  // path a real finger takes (and reach the game a frame later).
  using FingerSink = std::function<void(const Event&)>;
  void sendFingersTo(FingerSink sink) { fingerSink_ = std::move(sink); }

  // One line of a script for `event`, which `parse` reads back as the same
  // event (times to the microsecond, values exactly).
  static std::string formatLine(const Event& event);

 private:
  void applyOne(World& world, const Event& event);
  static void logWhereTaggedStands(const World& world, const Event& event);
  std::vector<Event> events_;
  std::size_t next_ = 0;
  bool pointerHeld_ = false;
  std::map<std::string, float> heldAxes_;
  FingerSink fingerSink_;
};

}  // namespace engine
