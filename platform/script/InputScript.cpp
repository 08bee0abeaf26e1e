/*
 * Reads input scripts from text, feeds their events to a world as time passes, and writes events
 * back as lines. Parsing gives up at the first bad line and yields no script, so apply works
 * through a list already checked and in time order. It walks that list once, with next_ marking
 * the first event still to come, while held axes and the pointer button carry over between calls.
 * formatLine mirrors parseLine, so a change to the syntax in one needs the same change in the
 * other.
 */
#include "platform/script/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/log/LogExcerpt.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/input/PadButtons.h"
#include "platform/ui/Button.h"

namespace engine {

namespace {
// Checks a finger line against the fingers that earlier lines left down. The set changes only once
// the line has passed, and parse keeps it for the whole text.
bool parseFinger(std::istringstream& in, InputScript::Event& e, std::set<int>& fingersDown, std::string& problem) {
  std::string state, id;
  if (!(in >> state) || (state != "down" && state != "move" && state != "up")) {
    problem = "expected 'finger down|move|up ID'";
    return false;
  }
  e.action = "finger-" + state;
  const auto readId = [&] {
    if (!(in >> id)) return false;
    // The whole word must be the number: '1x' stops before its end, and '-1' fails the last test.
    const auto [end, failure] = std::from_chars(id.data(), id.data() + id.size(), e.finger);
    return failure == std::errc() && end == id.data() + id.size() && e.finger >= 0;
  };
  if (!readId()) {
    problem = "expected a finger id (a whole number from 0) after 'finger " + state + "'";
    return false;
  }
  if (state != "up" && !(in >> e.position.x >> e.position.y)) {
    problem = "expected 'finger " + state + " ID X Y'";
    return false;
  }
  const bool down = fingersDown.contains(e.finger);
  if (state == "down" ? down : !down) {
    problem = "finger " + std::to_string(e.finger) + (down ? " is already down" : " is not down");
    return false;
  }
  if (state == "down") fingersDown.insert(e.finger);
  if (state == "up") fingersDown.erase(e.finger);
  return true;
}

// Each branch reads only its own words; the check at the end refuses whatever is left over, so a
// new action needs no such check of its own.
bool parseLine(std::istringstream& in, InputScript::Event& e, std::set<int>& fingersDown, std::string& problem) {
  std::string kind;
  if (!(in >> e.atSeconds >> kind)) {
    problem = "expected a time and an action";
    return false;
  }
  if (e.atSeconds < 0) {
    problem = "negative time";
    return false;
  }
  if (kind == "key") {
    std::string dir;
    // std::quoted takes one plain word or a text in quotes, so a name with a space needs quotes.
    // The direction comes before the name here, but after it on a pad line.
    if (!(in >> dir >> std::quoted(e.name)) || (dir != "down" && dir != "up")) {
      problem = "expected 'key down NAME' or 'key up NAME'";
      return false;
    }
    e.action = dir == "down" ? "key-down" : "key-up";
    if (!isKeyName(e.name)) {
      problem = "unknown key '" + logExcerpt(e.name) + "' (keys are named in lower case: up, space, w, f11, left shift, ...)";
      return false;
    }
  } else if (kind == "pad") {
    std::string dir;
    if (!(in >> std::quoted(e.name) >> dir) || (dir != "down" && dir != "up")) {
      problem = "expected 'pad BUTTON down' or 'pad BUTTON up'";
      return false;
    }
    e.action = dir == "down" ? "pad-down" : "pad-up";
    if (!isPadButtonName(e.name)) {
      problem = "unknown gamepad button '" + logExcerpt(e.name) + "' (a, b, x, y, back, start, up, down, left, right, ...)";
      return false;
    }
  } else if (kind == "click" || kind == "press" || kind == "release" || kind == "probe") {
    e.action = kind;
    if (!(in >> std::quoted(e.name))) {
      problem = kind == "probe" ? "expected a tag" : "expected an object path";
      return false;
    }
  } else if (kind == "pointer") {
    std::string state;
    if (!(in >> e.position.x >> e.position.y >> state) || (state != "down" && state != "up" && state != "move")) {
      problem = "expected 'pointer X Y down|up|move'";
      return false;
    }
    e.action = "pointer-" + state;
  } else if (kind == "finger") {
    if (!parseFinger(in, e, fingersDown, problem)) return false;
  } else if (kind == "axis") {
    e.action = "axis";
    if (!(in >> std::quoted(e.name) >> e.value)) {
      problem = "expected 'axis NAME VALUE'";
      return false;
    }
    if (!Input::isAxisName(e.name)) {
      problem = "unknown axis '" + logExcerpt(e.name) + "' (Horizontal, Vertical, \"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\", \"Stick X\", \"Stick Y\")";
      return false;
    }
    std::string hold;
    // At the end of the line this read fails and leaves the stream failed, so the check for extra
    // words below finds nothing either.
    if (in >> hold) {
      if (hold != "hold") {
        problem = "unexpected '" + logExcerpt(hold) + "' (an axis line may end with 'hold')";
        return false;
      }
      // A held value is set again on every apply, which would turn one frame's movement into
      // movement without end.
      if (Input::isPerFrameAxis(e.name)) {
        problem = "'" + e.name + "' is movement during one frame and cannot be held";
        return false;
      }
      e.hold = true;
    }
  } else {
    problem = "unknown action '" + logExcerpt(kind) + "'";
    return false;
  }
  std::string rest;
  if (in >> rest) {
    problem = "unexpected '" + logExcerpt(rest) + "'";
    return false;
  }
  return true;
}
}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  InputScript script;
  std::set<int> fingersDown;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so an error names the line as an editor
    // shows it.
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream in(line);
    Event e;
    e.line = number;
    std::string problem;
    if (!parseLine(in, e, fingersDown, problem)) {
      error = "input script line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    // Equal times pass and keep their order, as a tap within one frame is a down and an up at one
    // time. apply needs the sorting, since it stops at the first event not yet due.
    if (!script.events_.empty() && e.atSeconds < script.events_.back().atSeconds) {
      error = "input script line " + std::to_string(number) + ": times must not go backwards";
      return std::nullopt;
    }
    script.events_.push_back(e);
  }
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  std::error_code ec;
  // On some platforms a folder opens as a stream without an error, so it is refused before that.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "input script '" + path + "' is not a file";
    return std::nullopt;
  }
  std::ifstream in(path);
  if (!in) {
    error = "input script '" + path + "' cannot be opened";
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file leaves the text empty, which parses to a script without events that is finished
  // from the start.
  text << in.rdbuf();
  auto script = parse(text.str(), error);
  if (!script) error = "'" + path + "': " + error;
  return script;
}

void InputScript::apply(World& world, double nowSeconds) {
  // A late call catches up in order: a first call at 2.0 applies events at both 1.0 and 1.5. The
  // tolerance keeps rounding from pushing an event into the next frame.
  while (next_ < events_.size() && events_[next_].atSeconds <= nowSeconds + kDueToleranceSeconds) {
    applyOne(world, events_[next_]);
    ++next_;
  }
  // Held axes win over the devices, which set the sticks every frame.
  for (const auto& [axis, value] : heldAxes_) world.input().setAxis(axis, value);
}

namespace {
// `value` printed with `format`, without the zeros that end a fraction.
std::string formatNumber(double value, const char* format) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  std::string s = text;
  // 1.500000 becomes 1.5 and 2.000000 becomes 2, while 100 has no point and keeps its zeros. A
  // number with an exponent is left alone, or 1.5e-10 would turn into 1.5e-1.
  if (s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string quotedIfNeeded(const std::string& name) {
  // A space or tab would split the name in two when it is read back, and an empty name would leave
  // no word to read.
  if (name.find_first_of(" \t\"#") == std::string::npos && !name.empty()) return name;
  std::ostringstream out;
  out << std::quoted(name);
  return out.str();
}
}  // namespace

std::string InputScript::formatLine(const Event& e) {
  // Microseconds keep a time well inside the tolerance it is applied with.
  std::string line = formatNumber(e.atSeconds, "%.6f") + " ";
  if (e.action == "key-down" || e.action == "key-up") {
    line += std::string("key ") + (e.action == "key-down" ? "down " : "up ") + quotedIfNeeded(e.name);
  } else if (e.action == "pad-down" || e.action == "pad-up") {
    line += "pad " + quotedIfNeeded(e.name) + (e.action == "pad-down" ? " down" : " up");
  } else if (e.action == "axis") {
    // %.9g gives back the same float.
    line += "axis " + quotedIfNeeded(e.name) + " " + formatNumber(e.value, "%.9g") + (e.hold ? " hold" : "");
  } else if (e.action.starts_with("finger-")) {
    line += "finger " + e.action.substr(std::string("finger-").size()) + " " + std::to_string(e.finger);
    // parseFinger reads no position after up, so X and Y would be extra words that make the line
    // invalid.
    if (e.action != "finger-up")
      line += " " + formatNumber(e.position.x, "%.9g") + " " + formatNumber(e.position.y, "%.9g");
  } else if (e.action.starts_with("pointer-")) {
    line += "pointer " + formatNumber(e.position.x, "%.9g") + " " + formatNumber(e.position.y, "%.9g") + " " +
            e.action.substr(std::string("pointer-").size());
  } else {
    line += e.action + " " + quotedIfNeeded(e.name);
  }
  return line;
}

void InputScript::logWhereTaggedStands(const World& world, const Event& e) {
  std::string line = "probe at " + formatNumber(e.atSeconds, "%.3f") + " s: ";
  if (const SceneObject* object = world.findWithTag(e.name)) {
    const Vec3 p = object->transform().position();
    const Vec3 ahead = object->transform().forward();
    // Facing +x gives atan2(1, 0), which is 90 degrees, and facing -x gives -90.
    double heading = glm::degrees(std::atan2(ahead.x, ahead.z));
    if (std::abs(heading) < 0.05) heading = 0.0;  // not "-0.0" for a hair to the left
    char at[128];
    std::snprintf(at, sizeof at, " at (%.3f, %.3f, %.3f) heading %.1f", p.x, p.y, p.z, heading);
    line += e.name + at;
  } else {
    line += "no object tagged " + logExcerpt(e.name);
  }
  Log::shared().info(line);
}

void InputScript::applyOne(World& world, const Event& e) {
  Input& input = world.input();
  if (e.action == "key-down") {
    input.pressKey(e.name);
  } else if (e.action == "key-up") {
    input.releaseKey(e.name);
  } else if (e.action == "pad-down") {
    input.pressPadButton(e.name);
  } else if (e.action == "pad-up") {
    input.releasePadButton(e.name);
  } else if (e.action == "axis") {
    input.setAxis(e.name, e.value);
    // 'axis Vertical 1 hold' puts 1 in the map, and apply sets it again on each call. A later
    // 'axis Vertical 0' removes the entry, so its 0 is set just once.
    if (e.hold)
      heldAxes_[e.name] = e.value;
    else
      heldAxes_.erase(e.name);
  } else if (e.action.starts_with("finger-")) {
    // With a sink set, finger events do not touch the world's input here.
    if (fingerSink_) return fingerSink_(e);
    if (e.action == "finger-down") input.touchDown(e.finger, e.position);
    if (e.action == "finger-move") input.touchMove(e.finger, e.position);
    if (e.action == "finger-up") input.touchUp(e.finger);
  } else if (e.action.starts_with("pointer-")) {
    if (e.action == "pointer-down") pointerHeld_ = true;
    if (e.action == "pointer-up") pointerHeld_ = false;
    // A move line says nothing of the button, so the last down or up decides: the moves between
    // them are a drag.
    input.setPointer(e.position, pointerHeld_);
  } else if (e.action == "probe") {
    logWhereTaggedStands(world, e);
  } else {
    SceneObject* object = world.find(e.name);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    // An object that is missing and one without a Button end alike: an error line, after which
    // apply goes on to the next event.
    if (!button) {
      Log::shared().error("input script line " + std::to_string(e.line) + ": no button at '" + logExcerpt(e.name) + "'");
      return;
    }
    if (e.action == "click") button->click();
    if (e.action == "press") button->setHeld(true);
    if (e.action == "release") button->setHeld(false);
  }
}

}  // namespace engine
