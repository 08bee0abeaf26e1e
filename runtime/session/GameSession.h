#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/script/InputRecorder.h"
#include "platform/script/InputScript.h"
#include "platform/store/FolderLock.h"
#include "runtime/screen/ScreenUi.h"
#include "runtime/session/LaunchOptions.h"

namespace engine {

class AudioBackend;

// One run of the game, windowed or headless: the world with its systems
// (physics, audio, the SDK services), the test-mode overrides of the command
// line, the input script, the UI the pointer presses, and the first scene.
// A run claims its data folder; a second copy of the game on the same folder
// plays without saving.
// A run that replays or records input steps its world in frames of one fixed
// length, however long the window's frames take, and feeds the input at the
// start of a frame; so a drive recorded in a window replays headless to the
// same place.
class GameSession {
 public:
  // The game's first scene, opened at launch and never by name from the game.
  static constexpr const char* kFirstScene = "Loading";

  // Called after each write into the data folder (WorldSettings::dataWritten);
  // set it before start().
  void setDataWrittenHandler(std::function<void()> dataWritten) { dataWritten_ = std::move(dataWritten); }
  // False with `error` when something the options name cannot be used.
  bool start(const LaunchOptions& options, AudioBackend* audio, std::string& error);
  // One frame: the script's due input (after the devices' one, which the
  // caller gave the world's input), the recording of it, the pointer, keys
  // and gamepad on the UI, the world's step. With fixed frames: as many of
  // them as fit in the time passed, the rest kept for the next call.
  void frame(float realDeltaSeconds);
  World& world() { return *world_; }
  // The UI as it stands after the last frame, laid out to be drawn.
  const std::vector<UiItem>& layOutUi() { return ui_.layout(*world_); }
  const ScreenUi& screenUi() const { return ui_; }
  // The game asked to quit, a stop signal came (StopSignals), or the run
  // failed (a scene it changes to cannot be loaded).
  bool quitRequested() const;
  double elapsedSeconds() const { return world_->time().realSeconds; }
  const InputScript* script() const { return script_ ? &*script_ : nullptr; }
  // The script's finger lines go to `sink` rather than to the world's input.
  void sendScriptFingersTo(InputScript::FingerSink sink) {
    if (script_) script_->sendFingersTo(std::move(sink));
  }
  // Saves the store (the world saves it again when it ends), writes the
  // recorded input and logs the stop signal that ended the run, if one did;
  // false, logged, when the recording cannot be written or the run failed.
  bool finish();
  // The process exit code of a run whose finish() gave `finished`: 0, 1 on
  // failure, or the stop signal's code.
  int exitCode(bool finished) const;

  // The assets found where AssetSearch looks; empty when none are.
  static std::string defaultAssetDir();
  // The asset folder the options name, or the default one.
  static std::string assetDir(const LaunchOptions& options);
  static std::string defaultDataDir();

 private:
  bool startAdService(std::string& error);
  bool startRecording(const LaunchOptions& options, std::string& error);
  void simulate(float frameSeconds);
  void endForMissingScene(const std::string& scene);
  bool saveRecording();

  // Declared before the world: the claim on the data folder outlives the
  // world's last save.
  std::optional<FolderLock> folderLock_;
  std::unique_ptr<World> world_;
  std::optional<InputScript> script_;
  std::optional<InputRecorder> recorder_;
  std::optional<float> fixedFrameSeconds_;
  double unsimulatedSeconds_ = 0.0;
  bool failed_ = false;
  std::function<void()> dataWritten_;
  ScreenUi ui_;
};

}  // namespace engine
