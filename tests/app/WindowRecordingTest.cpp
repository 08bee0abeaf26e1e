#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "SdlKeyEvents.h"
#include "platform/log/Log.h"
#include "runtime/app/WindowedGame.h"
#include "runtime/session/GameSession.h"
#include "tests/common/ScratchFolder.h"

// Keys pressed on the window's keyboard while the game records, with the
// uneven frames of a real window, replay headless to the very same place.
namespace engine {
namespace {

constexpr std::array<float, 5> kWindowFrames = {0.013f, 0.021f, 0.0167f, 0.034f, 0.009f};

Vec3 carOf(GameSession& session) { return session.world().findWithTag("Player")->transform().position(); }

class WindowRecording : public testing::Test {
 protected:
  WindowRecording() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::shared().clear();
  }
  ~WindowRecording() override {
  }
  LaunchOptions levelOne(const std::string& data) const {
    LaunchOptions options;
    options.level = 1;
    options.assetDir = PARKING_SOURCE_DIR "/Assets";
    options.dataDir = (dir_ / data).string();
    return options;
  }

  test_support::ScratchFolder scratch_{"parking-window-recording"};
  const std::filesystem::path dir_ = scratch_.path();
};

TEST_F(WindowRecording, KeysPressedInTheWindowReplayHeadlessToTheSamePlace) {
  LaunchOptions options = levelOne("window");
  options.recordFile = (dir_ / "drive.txt").string();
  Vec3 windowEnd{0.0f};
  double seconds = 0.0;
  {
    WindowedGame game(options);
    std::string error;
    ASSERT_TRUE(game.start(error)) << error;
    // Each step: how many window frames pass, then what the player does.
    const std::vector<std::pair<int, std::function<void()>>> player = {
        {70, [] { pushKey(SDL_KEYDOWN, SDLK_UP); }},
        {90, [] { pushKey(SDL_KEYDOWN, SDLK_LEFT); }},
        {25, [] { pushKey(SDL_KEYUP, SDLK_LEFT); }},
        {40, [] { pushKey(SDL_KEYDOWN, SDLK_RIGHT); }},
        {20, [] {
           pushKey(SDL_KEYUP, SDLK_RIGHT);
           pushKey(SDL_KEYUP, SDLK_UP);
           pushKey(SDL_KEYDOWN, SDLK_SPACE);
         }},
        {60, [] {}},
    };
    std::size_t frame = 0;
    for (const auto& [frames, act] : player) {
      for (int i = 0; i < frames; ++i) ASSERT_TRUE(game.frame(kWindowFrames[frame++ % kWindowFrames.size()]));
      act();
    }
    windowEnd = carOf(game.session());
    seconds = game.session().elapsedSeconds();
    ASSERT_TRUE(game.session().finish());
  }
  std::ifstream recorded(options.recordFile);
  std::stringstream text;
  text << recorded.rdbuf();
  for (const char* line : {" key down up\n", " key down left\n", " key up left\n", " key down space\n"})
    EXPECT_NE(text.str().find(line), std::string::npos) << "no '" << line << "' in\n" << text.str();
  ASSERT_GT(windowEnd.z, 2.0f) << "the car drove off";

  LaunchOptions replay = levelOne("replay");
  replay.mode = LaunchOptions::Mode::Headless;
  replay.scriptFile = options.recordFile;
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.start(replay, nullptr, error)) << error;
  while (session.elapsedSeconds() + 1e-9 < seconds) session.frame(static_cast<float>(replay.frameSeconds));
  const Vec3 replayEnd = carOf(session);
  EXPECT_EQ(replayEnd.x, windowEnd.x);
  EXPECT_EQ(replayEnd.y, windowEnd.y);
  EXPECT_EQ(replayEnd.z, windowEnd.z);
}

}  // namespace
}  // namespace engine
