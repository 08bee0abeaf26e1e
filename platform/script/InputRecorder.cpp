/*
 * Samples Input once per frame, keeps the differences as timed events and writes them as text that
 * InputScript can parse. capture compares each device with the state last recorded in the members,
 * so frames must come in order, with times that do not go back. Events with the same time are
 * replayed in the order they were added, so the order of lines within a frame matters. open checks
 * the destination early; save formats the whole list and moves it into place.
 */
#include "platform/script/InputRecorder.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/input/Input.h"

namespace engine {

namespace {
// Lies in the target's own folder, so the rename in save stays within one file system. For
// 'runs/a.txt' in process 42 this is 'runs/.a.txt.part-42'.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
  return file.parent_path() / ("." + file.filename().string() + ".part-" + std::to_string(getpid()));
}

// A bare name such as 'a.txt' has an empty parent path, which cannot be tested as a folder.
std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}
}  // namespace

std::optional<InputRecorder> InputRecorder::open(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const std::string named = "cannot record input to '" + file.string() + "': ";
  // A path that ends in a slash has an empty file name, so 'runs/' is refused even if no such
  // folder exists.
  if (file.empty() || file.filename().empty() || std::filesystem::is_directory(file, ec)) {
    error = named + "it is a folder, not a file";
    return std::nullopt;
  }
  if (!std::filesystem::is_directory(folderOf(file), ec)) {
    error = named + "the folder '" + folderOf(file).string() + "' does not exist";
    return std::nullopt;
  }
  // Writing the temporary file proves the folder takes the final rename.
  const std::filesystem::path probe = temporaryBeside(file);
  {
    std::ofstream out(probe);
    if (!out) {
      error = named + "the folder '" + folderOf(file).string() + "' cannot be written";
      return std::nullopt;
    }
  }
  std::filesystem::remove(probe, ec);
  return InputRecorder(file);
}

void InputRecorder::capture(const Input& input, double now) {
  captureButtons({input.heldKeys(), input.keysPressed(), input.keysReleased()}, heldKeys_, now, "key");
  captureButtons({input.padButtonsHeld(), input.padButtonsPressed(), input.padButtonsReleased()}, heldPadButtons_, now, "pad");
  captureAxes(input, now);
  capturePointer(input, now);
  captureFingers(input, now);
}

// Sets only time, action and name. Callers fill in value, position or finger through
// events_.back() before anything else is added.
void InputRecorder::add(double now, const std::string& action, const std::string& name) {
  InputScript::Event e;
  e.atSeconds = now;
  e.action = action;
  e.name = name;
  events_.push_back(e);
}

// A button that went down and up within one frame is both lines at one
// time, which a replay applies as the same tap.
void InputRecorder::captureButtons(Buttons now, std::set<std::string>& last, double at, const std::string& kind) {
  std::set<std::string> names = last;
  names.insert(now.held.begin(), now.held.end());
  names.insert(now.pressed.begin(), now.pressed.end());
  for (const std::string& name : names) {
    const bool was = last.count(name) > 0, is = now.held.count(name) > 0;
    const bool pressed = now.pressed.count(name) > 0, released = now.released.count(name) > 0;
    // A button held before and after the frame, but released and pressed again within it, gets its
    // up here and its down from the next test.
    if (was && (!is || (pressed && released))) add(at, kind + "-up", name);
    if ((!was || released) && (is || pressed)) add(at, kind + "-down", name);
    if (!was && !is && pressed) add(at, kind + "-up", name);
  }
  last = now.held;
}

void InputRecorder::captureAxes(const Input& input, double now) {
  for (const char* name : {"Horizontal", "Vertical", "Look X", "Look Y", "Stick X", "Stick Y"}) {
    const float value = input.deviceAxis(name);
    // An axis seen for the first time starts at 0 in the map, so a stick at rest adds no line, and
    // one kept at 0.5 adds a single line.
    float& last = sticks_[name];
    if (value == last) continue;
    last = value;
    add(now, "axis", name);
    events_.back().value = value;
    events_.back().hold = true;
  }
  // The wheel is movement in one frame, not a state: two frames of 1 are two lines, neither of
  // them held.
  if (const float wheel = input.deviceAxis("Mouse ScrollWheel"); wheel != 0.0f) {
    add(now, "axis", "Mouse ScrollWheel");
    events_.back().value = wheel;
  }
}

void InputRecorder::addPointer(double now, Vec2 at, const std::string& state) {
  add(now, "pointer-" + state, "");
  events_.back().position = at;
  pointerAt_ = at;
}

// Both edges in one frame: held at the end means it went up first.
void InputRecorder::capturePointer(const Input& input, double now) {
  const Vec2 at = input.pointerPosition();
  const bool held = input.pointerButtonHeld();
  const bool tapped = input.pointerPressed() && input.pointerReleased();
  // Writes the first half of a tap. The next test writes the half that matches the state at the
  // frame's end, even if held equals pointerHeld_.
  if (tapped) addPointer(now, at, held ? "up" : "down");
  if (held != pointerHeld_ || tapped)
    addPointer(now, at, held ? "down" : "up");
  else if (at != pointerAt_)
    addPointer(now, at, "move");
  pointerHeld_ = held;
}

void InputRecorder::addFinger(double now, int id, const std::string& state, Vec2 at) {
  add(now, "finger-" + state, "");
  events_.back().finger = id;
  events_.back().position = at;
  if (state == "up")
    fingersDown_.erase(id);
  else
    fingersDown_[id] = at;
}

// A finger lifted within the frame it came down in is both lines at one time;
// one lifted and down again (a new finger given the same id) is up, then down.
void InputRecorder::captureFingers(const Input& input, double now) {
  for (const auto& [id, touch] : input.touches()) {
    const auto last = fingersDown_.find(id);
    const bool wasDown = last != fingersDown_.end();
    // Worked out before any line is added, because adding an up erases the entry that last points
    // to.
    const bool moved = wasDown && last->second != touch.position;
    if (touch.released && wasDown) {
      // An up line carries no position in the script, so the finger's last shift has to be written
      // as a move first.
      if (moved) addFinger(now, id, "move", touch.position);
      addFinger(now, id, "up", touch.position);
    }
    if (touch.pressed) {
      addFinger(now, id, "down", touch.position);
      if (!touch.held) addFinger(now, id, "up", touch.position);
    } else if (touch.held && moved) {
      addFinger(now, id, "move", touch.position);
    }
  }
}

std::string InputRecorder::text() const {
  std::ostringstream out;
  for (const std::string& line : header_) out << "# " << line << "\n";
  for (const InputScript::Event& e : events_) out << InputScript::formatLine(e) << "\n";
  return out.str();
}

bool InputRecorder::save(std::string& error) const {
  const std::filesystem::path part = temporaryBeside(file_);
  {
    std::ofstream out(part, std::ios::trunc);
    out << text();
    // Pushes out buffered text, so a full disk shows in the stream's state before the old file is
    // replaced.
    out.flush();
    if (!out) {
      error = "cannot write the recorded input to '" + part.string() + "'";
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, file_, ec);
  if (ec) {
    error = "cannot put the recorded input at '" + file_.string() + "': " + ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace engine
