#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/script/InputScript.h"

namespace engine {

class Input;

// Writes what a player pressed as an input script that replays it: the
// keys, the gamepad's buttons, the pointer button and its moves, each
// finger's touch and moves, the mouse wheel and the sticks' axes (held values, as a stick stays where it is put). The caller captures the
// input once per simulation frame, just before the frame runs, at the time
// a replay applies its due events; so a replay with the same frames presses
// the same things in the same frames.
// The file is written whole at the end (a temporary file, then a rename), so
// a run cut short leaves no half script where the old one was.
class InputRecorder {
 public:
  // Nullopt with `error` when the file cannot be written there (a folder,
  // a missing or read-only folder): refused before anything is played.
  static std::optional<InputRecorder> open(const std::filesystem::path& file, std::string& error);

  // The lines the file starts with, as comments.
  void setHeader(std::vector<std::string> lines) { header_ = std::move(lines); }
  void capture(const Input& input, double nowSeconds);
  const std::vector<InputScript::Event>& events() const { return events_; }
  const std::filesystem::path& file() const { return file_; }
  std::string text() const;
  // False with `error` when the file could not be written.
  bool save(std::string& error) const;

 private:
  explicit InputRecorder(std::filesystem::path file) : file_(std::move(file)) {}
  struct Buttons {
    const std::set<std::string>& held;
    const std::set<std::string>& pressed;
    const std::set<std::string>& released;
  };
  // The edges of a set of buttons (keys, gamepad buttons) since `last`.
  void captureButtons(Buttons now, std::set<std::string>& last, double at, const std::string& kind);
  void captureAxes(const Input& input, double now);
  void capturePointer(const Input& input, double now);
  void add(double now, const std::string& action, const std::string& name);
  void addPointer(double now, Vec2 at, const std::string& state);
  void captureFingers(const Input& input, double now);
  void addFinger(double now, int id, const std::string& state, Vec2 at);

  std::filesystem::path file_;
  std::vector<std::string> header_;
  std::vector<InputScript::Event> events_;
  std::set<std::string> heldKeys_;
  std::set<std::string> heldPadButtons_;
  std::map<std::string, float> sticks_;  // the stick axes' values as last recorded
  Vec2 pointerAt_{0.0f};
  bool pointerHeld_ = false;
  std::map<int, Vec2> fingersDown_;  // where each finger down was last recorded
};

}  // namespace engine
