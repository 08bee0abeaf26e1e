#pragma once

#include <memory>
#include <string>

#include "runtime/session/LaunchOptions.h"

namespace engine {

class GameSession;
class Window;
struct RawInput;

// The game in its window: devices in, one engine frame, the scene and its UI
// drawn, sound out. With a screenshot asked for, it writes the PNG at that
// time and ends. GameLoop runs it.
class WindowedGame {
 public:
  // Opens the window and the devices; throws std::runtime_error when the
  // window cannot be opened.
  explicit WindowedGame(const LaunchOptions& options);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // False with `error` when the session cannot start.
  bool start(std::string& error);
  // What a frame draws of the scene.
  enum class FrameContent {
    Everything,
    SkyAndUi,  // the 3D view's sky without its items, and the UI (no screenshot is taken of it)
  };
  // One frame of `realDeltaSeconds`, drawn but not yet shown. False when the
  // game is to end (the player quit, or the screenshot was taken).
  bool frame(float realDeltaSeconds, FrameContent content = FrameContent::Everything);
  // Shows the frame drawn last.
  void present();
  // The exit code of a game that has ended.
  int exitCode() const { return exitCode_; }

  Window& window();
  GameSession& session();

 private:
  struct Parts;
  bool takeScreenshotIfDue();
  void startSoundAtFirstPress(const RawInput& raw, float realDeltaSeconds);

  LaunchOptions options_;
  std::unique_ptr<Parts> parts_;
  bool screenshotTaken_ = false;
  bool pressedYet_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
