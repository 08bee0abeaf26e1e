/*
 * Sets up one run of the game, drives it and closes it. start() settles the folders, claims the
 * data folder, readies the input script or recorder, then builds the world with its systems and
 * loads the opening scene. After that, frame() turns passed time into simulate() calls, each of
 * which feeds input, lets the UI react and steps the world. finish() saves and reports success,
 * which exitCode() turns into the process result. The methods that drive or end the run use the
 * world unchecked, so they need a start() that succeeded.
 */
#include "runtime/session/GameSession.h"

#include "runtime/session/AssetSearch.h"
#include "runtime/session/StopSignals.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "Assets/Scripts/ScriptTypes.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "platform/log/Log.h"
#include "platform/core/SceneReader.h"
#include "sdk/services/SdkServices.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace engine {

std::string GameSession::defaultAssetDir() { return AssetSearch::forThisProcess().find().string(); }

std::string GameSession::assetDir(const LaunchOptions& options) {
  return options.assetDir.empty() ? defaultAssetDir() : options.assetDir;
}

// A variable that is set but empty counts as unset. With neither variable usable the folder is
// relative, so it depends on the directory the game was started from.
std::string GameSession::defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/parking";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/parking";
  return ".parking";
}

bool GameSession::start(const LaunchOptions& options, AudioBackend* audio, std::string& error) {
  registerScriptTypes();
  WorldSettings settings;
  settings.assetRoot = assetDir(options);
  settings.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  settings.dataWritten = dataWritten_;
  if (!std::filesystem::is_directory(settings.assetRoot / "Scenes")) {
    error = "no game assets in '" + settings.assetRoot.string() + "' (use --assets DIR)";
    return false;
  }
  std::error_code ec;
  // A folder that is already there is no error. The overload with an error code reports a failure
  // through ec instead of throwing out of start().
  std::filesystem::create_directories(settings.dataDir, ec);
  if (ec) {
    error = "cannot create the data folder '" + settings.dataDir.string() + "': " + ec.message();
    return false;
  }
  // A folder another copy holds, or one that cannot be written, still plays:
  // without saving, which the log says.
  FolderLock::Refusal lockRefusal = FolderLock::Refusal::Failed;
  std::string lockError;
  folderLock_ = FolderLock::tryTake(settings.dataDir, lockError, &lockRefusal);
  // Only Failed ends the start. After any other refusal folderLock_ stays empty and lockError is
  // kept, and both are used further down once there is a store to switch to memory.
  if (!folderLock_ && lockRefusal == FolderLock::Refusal::Failed) {
    error = lockError;
    return false;
  }
  if (!options.scriptFile.empty()) {
    script_ = InputScript::load(options.scriptFile, error);
    if (!script_) return false;
  }
  if (!options.recordFile.empty() && !startRecording(options, error)) return false;
  // Without a script or a recording this stays empty, and frame() passes the real frame time
  // straight to the world.
  if (script_ || recorder_) fixedFrameSeconds_ = static_cast<float>(options.frameSeconds);
  const std::filesystem::path settingsFile =
      options.settingsFile.empty() ? settings.assetRoot / "Settings" / "sdk.json" : std::filesystem::path(options.settingsFile);
  SdkSettings sdk;
  // Settings that cannot be read or overridden come as an exception; it is turned into the false
  // and error text that start() gives for its other failures.
  try {
    sdk = SdkServices::applyOverrides(SdkSettings::readFile(settingsFile.string()), SdkOverrides{options.offline, options.adFill});
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // The analytics database lives with the player's other data.
  if (std::filesystem::path(sdk.analytics.databasePath).is_relative())
    sdk.analytics.databasePath = (settings.dataDir / sdk.analytics.databasePath).string();
  Log::shared().info("GameSession: assets from " + settings.assetRoot.string() + ", data in " + settings.dataDir.string());
  world_ = std::make_unique<World>(settings);
  // The handler holds a plain pointer to this session, so the session must stay at the same
  // address for as long as the world lives.
  world_->setSceneChangeFailedHandler([this](const std::string& scene) { endForMissingScene(scene); });
  // The run's app-wide state starts here and lives as long as its world.
  world_->appState().emplace<GameConstants>();
  world_->addSystem<AudioSystem>(audio);
  world_->addSystem<SdkServices>(*world_, std::move(sdk));
  world_->app().setInternetReachable(!options.offline);
  // The window sets its own size every frame; a headless run lays the screen
  // out at the size asked for, so a script's pointer meets the same buttons.
  world_->input().setScreenSize({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
  Store& store = WorldStore::of(*world_);
  if (!folderLock_) {
    Log::shared().error("GameSession: " + lockError + "; this copy plays without saving progress");
    // This comes before the stored settings are applied and a scene is loaded, so what those steps
    // put in the store stays out of a folder this run does not hold.
    store.keepInMemoryOnly();
  }
  PlayerSettings::applyStored(*world_);
  // --level starts the gameplay scene in the level loader's test mode.
  if (options.level) LevelManager::setLaunchTestMode(*world_, LevelManager::TestMode{*options.level, options.vehicle.value_or(1)});
  // A named scene wins over a level: level 3 alone opens GamePlay, level 3 with a scene name opens
  // that scene, and neither opens Loading.
  const std::string scene = !options.scene.empty() ? options.scene : options.level ? "GamePlay" : kFirstScene;
  if (scene != kFirstScene && !startAdService(error)) return false;
  if (!world_->loadSceneNow(scene)) {
    error = "cannot start in scene '" + scene + "'";
    return false;
  }
  return true;
}

// A start past the loading scene still gets the advertising service that the
// loading scene would have made (it survives scene changes), so ads and
// analytics work in a level started from the command line.
bool GameSession::startAdService(std::string& error) {
  auto result = SceneReader(*world_).readJson(nlohmann::json::parse(R"({"objects": [{"include": "Prefabs/AdService"}]})"),
                                             "the advertising service");
  if (!result.ok) {
    error = result.error;
    return false;
  }
  // Ownership of the objects passes to the world here; result.objects must not be used afterwards.
  world_->adopt(std::move(result.objects));
  return true;
}

bool GameSession::startRecording(const LaunchOptions& options, std::string& error) {
  recorder_ = InputRecorder::open(options.recordFile, error);
  if (!recorder_) return false;
  char frame[32];
  // Nine significant digits are enough for a float to be read back unchanged; 1/60 is written as
  // 0.0166666667.
  std::snprintf(frame, sizeof frame, "%.9g", options.frameSeconds);
  // The fallback to vehicle 1 must match the one in start(), or the header would describe a
  // different run from the one played.
  std::string played = options.level ? "level " + std::to_string(*options.level) + ", vehicle " +
                                           std::to_string(options.vehicle.value_or(1))
                                     : "from scene " + (options.scene.empty() ? std::string(kFirstScene) : options.scene);
  const std::string size = std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight);
  recorder_->setHeader({"input recorded by the game, " + played,
                        "replay with the same frame length: --frame-seconds " + std::string(frame),
                        "pointer positions are pixels of a " + size + " window: replay with --size " + size});
  return true;
}

// With fixed frames of 0.02 s, a call with 0.05 s runs two steps and keeps about 0.01 s, so a
// further 0.01 s is enough for the next step. A call may also run no step at all.
void GameSession::frame(float realDeltaSeconds) {
  if (!fixedFrameSeconds_) return simulate(realDeltaSeconds);
  unsimulatedSeconds_ += realDeltaSeconds;
  // The quit check is made before each step, so a quit or a stop signal during a catch-up ends it
  // without playing out the rest.
  while (unsimulatedSeconds_ >= *fixedFrameSeconds_ && !quitRequested()) {
    unsimulatedSeconds_ -= *fixedFrameSeconds_;
    simulate(*fixedFrameSeconds_);
  }
}

void GameSession::simulate(float frameSeconds) {
  // Read once before the step, so the script and the recorder work with the same time for this
  // frame.
  const double now = world_->time().realSeconds;
  if (script_) script_->apply(*world_, now);
  // Captured after the script has run, so script input that went into the world's input is
  // recorded too. The UI and the step come last because they use that input.
  if (recorder_) recorder_->capture(world_->input(), now);
  ui_.handleInput(*world_);
  world_->step(frameSeconds);
}

// The game has no way on from a scene it cannot open (the loading scene
// would wait for good), so the run ends, failed.
void GameSession::endForMissingScene(const std::string& scene) {
  Log::shared().error("GameSession: the game cannot go on without scene '" + scene + "' (" +
                      world_->scenePath(scene).string() + ")");
  // quit() alone would look like a normal end; the flag makes finish() return false, which
  // exitCode() turns into 1.
  failed_ = true;
  world_->app().quit();
}

bool GameSession::quitRequested() const { return world_->app().quitRequested() || StopSignals::received() != 0; }

bool GameSession::finish() {
  WorldStore::of(*world_).save();
  // The result is held rather than returned at once, so a failed recording does not keep the stop
  // signal from being logged.
  const bool recorded = saveRecording();
  if (const int signal = StopSignals::received()) Log::shared().info(StopSignals::stoppedLine(signal, elapsedSeconds()));
  return recorded && !failed_;
}

int GameSession::exitCode(bool finished) const {
  // A stop signal outranks the result of finish(): after SIGTERM (15) the code is 143 even if the
  // recording failed.
  if (const int signal = StopSignals::received()) return StopSignals::exitCode(signal);
  return finished ? 0 : 1;
}

bool GameSession::saveRecording() {
  // With nothing to record there is nothing to fail, so finish() sees success.
  if (!recorder_) return true;
  std::string error;
  if (!recorder_->save(error)) {
    Log::shared().error(error);
    return false;
  }
  Log::shared().info("recorded input written to " + recorder_->file().string());
  return true;
}

}  // namespace engine
