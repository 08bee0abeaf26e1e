#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "runtime/session/GameSession.h"
#include "tests/common/ScratchFolder.h"

// The whole game from launch, headless, in a data folder of its own, with
// every ad filled and displayed, so a run meets the same ads at the same
// moments each time. A test sets `options_.scriptFile` and starts `session_`.
template <class Base = ::testing::Test>
class LaunchFlowFixture : public Base {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit LaunchFlowFixture(const std::string& name) : scratch_("parking-" + name), folder_(scratch_.path()) {
    engine::Log::shared().clear();
    nlohmann::json settings;
    std::ifstream(std::string(PARKING_SOURCE_DIR) + "/Assets/Settings/sdk.json") >> settings;
    settings["adMediation"]["displayFailureRate"] = 0.0;
    settings["adNetwork"]["displayFailureRate"] = 0.0;
    settings["analytics"]["databasePath"] = (folder_ / "analytics.db").string();
    std::ofstream(folder_ / "sdk.json") << settings.dump();

    options_.mode = engine::LaunchOptions::Mode::Headless;
    options_.assetDir = std::string(PARKING_SOURCE_DIR) + "/Assets";
    options_.dataDir = (folder_ / "data").string();
    options_.settingsFile = (folder_ / "sdk.json").string();
    options_.adFill = 1.0;
  }

  // Frames until the run's clock reaches `seconds`; `afterFrame` follows each.
  void runUntil(double seconds) {
    while (session_.elapsedSeconds() + kFrame / 2 < seconds) {
      session_.frame(kFrame);
      afterFrame();
    }
  }
  virtual void afterFrame() {}
  std::string scene() { return session_.world().activeSceneName(); }
  std::string analyticsDatabase() const { return (folder_ / "analytics.db").string(); }
  bool shown(const std::string& path) {
    engine::SceneObject* o = session_.world().find(path);
    return o && o->activeInHierarchy();
  }

  engine::GameSession session_;
  engine::LaunchOptions options_;

 private:
  test_support::ScratchFolder scratch_;
  const std::filesystem::path folder_;
};
