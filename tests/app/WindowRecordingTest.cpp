/*
 * Plays a level in an offscreen window while it is being recorded, then replays the recording in a
 * headless session and expects the car at exactly the same place. Input goes in as SDL events on
 * the queue, which the window reads at its next frame. The order counts: the end position and
 * elapsed time are read first, then the session is finished, and only after the windowed game is
 * gone is the file checked and replayed. The elapsed time tells the replay where to stop.
 */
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

// Played in turn, over and over. One round lasts 0.0937 seconds, so 70 frames, which are 14
// rounds, come to about 1.31 seconds.
constexpr std::array<float, 5> kWindowFrames = {0.013f, 0.021f, 0.0167f, 0.034f, 0.009f};

Vec3 carOf(GameSession& session) { return session.world().findWithTag("Player")->transform().position(); }

class WindowRecording : public testing::Test {
 protected:
  WindowRecording() {
    // The last argument, 0, keeps a video driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::shared().clear();
  }
  ~WindowRecording() override {
  }
  // `data` names the run's own data folder, so the replay does not start from anything the window
  // run stored there.
  LaunchOptions levelOne(const std::string& data) const {
    LaunchOptions options;
    options.level = 1;
    options.assetDir = PARKING_SOURCE_DIR "/Assets";
    options.dataDir = (dir_ / data).string();
    return options;
  }

  // Each of `lines` is somewhere in the recorded file.
  static void expectLines(const std::string& file, std::initializer_list<const char*> lines) {
    std::ifstream recorded(file);
    std::stringstream text;
    text << recorded.rdbuf();
    for (const char* line : lines)
      EXPECT_NE(text.str().find(line), std::string::npos) << "no '" << line << "' in\n" << text.str();
  }
  // Where the car is after `seconds` of the recorded script played headless.
  Vec3 replayHeadless(const std::string& recordFile, double seconds) {
    LaunchOptions replay = levelOne("replay");
    replay.mode = LaunchOptions::Mode::Headless;
    replay.scriptFile = recordFile;
    GameSession session;
    std::string error;
    // ASSERT cannot be used in a function that returns a value. The far-off position makes the
    // caller's comparison fail as well.
    if (!session.start(replay, nullptr, error)) {
      ADD_FAILURE() << error;
      return Vec3(-1e9f);
    }
    while (session.elapsedSeconds() + 1e-9 < seconds) session.frame(static_cast<float>(replay.frameSeconds));
    return carOf(session);
  }

  // Has to be declared before dir_, which is initialised from it, as members are built in order of
  // declaration.
  test_support::ScratchFolder scratch_{"parking-window-recording"};
  const std::filesystem::path dir_ = scratch_.path();
};

TEST_F(WindowRecording, KeysPressedInTheWindowReplayHeadlessToTheSamePlace) {
  LaunchOptions options = levelOne("window");
  options.recordFile = (dir_ / "drive.txt").string();
  Vec3 windowEnd{0.0f};
  double seconds = 0.0;
  {
    // The game lives in this block only, so it is gone before its recording is read.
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
    // Counts on through all the steps, so the uneven pattern does not begin anew at each one.
    std::size_t frame = 0;
    for (const auto& [frames, act] : player) {
      for (int i = 0; i < frames; ++i) ASSERT_TRUE(game.frame(kWindowFrames[frame++ % kWindowFrames.size()]));
      // Comes after the step's frames, so what it pushes is read in the first frame of the next
      // step. The last step does nothing and gives the space key its 60 frames.
      act();
    }
    windowEnd = carOf(game.session());
    seconds = game.session().elapsedSeconds();
    ASSERT_TRUE(game.session().finish());
  }
  // The time stands before these words, hence the leading space; the line break makes sure that
  // the key's name ends there.
  expectLines(options.recordFile, {" key down up\n", " key down left\n", " key up left\n", " key down space\n"});
  // If the car had stood still, the comparison below would hold without proving anything.
  ASSERT_GT(windowEnd.z, 2.0f) << "the car drove off";

  const Vec3 replayEnd = replayHeadless(options.recordFile, seconds);
  // No tolerance: the replay has to repeat the drive exactly, not roughly.
  EXPECT_EQ(replayEnd.x, windowEnd.x);
  EXPECT_EQ(replayEnd.y, windowEnd.y);
  EXPECT_EQ(replayEnd.z, windowEnd.z);
}

// A finger on a 1280x720 window, as SDL gives it: a fraction of the window.
void pushFinger(Uint32 type, SDL_FingerID id, glm::vec2 at) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 11;
  event.tfinger.fingerId = id;
  // Pixel (320, 540), for instance, goes out as (0.25, 0.75).
  event.tfinger.x = at.x / 1280.0f;
  event.tfinger.y = at.y / 720.0f;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(WindowRecording, FingersOnTheWindowAreRecordedAsFingerLinesAndReplayHeadlessToTheSamePlace) {
  LaunchOptions options = levelOne("window");
  options.recordFile = (dir_ / "fingers.txt").string();
  Vec3 windowStart{0.0f}, windowEnd{0.0f};
  double seconds = 0.0;
  {
    WindowedGame game(options);
    std::string error;
    ASSERT_TRUE(game.start(error)) << error;
    std::size_t frame = 0;
    // A failed ASSERT in here leaves the lambda, not the test.
    const auto play = [&](int frames) {
      for (int i = 0; i < frames; ++i) ASSERT_TRUE(game.frame(kWindowFrames[frame++ % kWindowFrames.size()]));
    };
    // 400 frames are 80 rounds of kWindowFrames, about 7.5 seconds.
    play(400);  // the mission message has gone
    // Zero stands for "not found": without a GAS button the check after the loop fails.
    glm::vec2 gas{0.0f}, right{0.0f};
    for (const UiItem& item : game.session().layOutUi()) {
      if (const auto* b = std::get_if<UiButton>(&item)) {
        const glm::vec2 centre{b->rect.x + b->rect.width / 2, b->rect.y + b->rect.height / 2};
        if (b->label == "GAS") gas = centre;
        if (b->label == ">") right = centre;
      }
    }
    ASSERT_GT(gas.x, 0.0f);
    windowStart = carOf(game.session());
    pushFinger(SDL_FINGERDOWN, 40, gas);
    play(30);
    pushFinger(SDL_FINGERDOWN, 41, right);
    play(40);
    // Three pixels to the right and two up, so that the recording gets a move line.
    pushFinger(SDL_FINGERMOTION, 41, right + glm::vec2(3, -2));
    play(20);
    pushFinger(SDL_FINGERUP, 41, right + glm::vec2(3, -2));
    pushFinger(SDL_FINGERUP, 40, gas);
    play(30);
    windowEnd = carOf(game.session());
    seconds = game.session().elapsedSeconds();
    ASSERT_TRUE(game.session().finish());
  }
  // The recording numbers the fingers from 0, so SDL's 40 and 41 appear as 0 and 1. A position
  // follows down and move, hence the space at the end; nothing follows up.
  expectLines(options.recordFile, {" finger down 0 ", " finger down 1 ", " finger move 1 ", " finger up 1\n", " finger up 0\n"});

  const Vec3 replayEnd = replayHeadless(options.recordFile, seconds);
  ASSERT_GT(glm::length(windowEnd - windowStart), 1.0f) << "the car drove off";
  EXPECT_EQ(replayEnd.x, windowEnd.x);
  EXPECT_EQ(replayEnd.z, windowEnd.z);
}

}  // namespace
}  // namespace engine
