#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "runtime/app/AudioOutputBackend.h"
#include "runtime/app/GameClips.h"
#include "runtime/audio/AudioOutput.h"
#include "runtime/session/GameSession.h"
#include "tests/common/ScratchFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real sound output (SDL's dummy driver in tests) behind a note of what
// the game asked it to play.
class NotingBackend : public engine::AudioOutputBackend {
 public:
  struct Played {
    std::string clip;
    engine::PlayOptions options;
    engine::VoiceId voice;
  };
  using AudioOutputBackend::AudioOutputBackend;

  // The request is forwarded first because the note needs the voice the real backend hands out.
  engine::VoiceId play(const std::string& clip, const engine::PlayOptions& options) override {
    const engine::VoiceId voice = AudioOutputBackend::play(clip, options);
    played.push_back({clip, options, voice});
    return voice;
  }
  // Searches from the newest note back, so a replayed clip yields its latest voice. The pointer is
  // good until the next play, which may move the vector's contents.
  const Played* last(const std::string& clip) const {
    for (auto it = played.rbegin(); it != played.rend(); ++it)
      if (it->clip == clip) return &*it;
    return nullptr;
  }

  std::vector<Played> played;
};

// Level 1 started as `parking --level 1` starts it, with the shipped sound files.
class GameSounds : public ::testing::Test {
 protected:
  GameSounds() {
    engine::Log::shared().clear();
    engine::LaunchOptions options;
    options.assetDir = PARKING_SOURCE_DIR "/Assets";
    options.dataDir = dataDir_.str();
    options.level = 1;
    std::string error;
    EXPECT_TRUE(session_.start(options, &backend, error)) << error;
    world = &session_.world();
  }
  ~GameSounds() override {
    session_.finish();
  }

  // False both for a clip that was never requested and for one whose voice has ended.
  bool playing(const std::string& clip) const {
    const NotingBackend::Played* p = backend.last(clip);
    return p && output.isPlaying(p->voice);
  }

  // In this order: the session ends before the sound output it plays through.
  const test_support::ScratchFolder dataDir_{"game-sounds"};
  engine::AudioOutput output{engine::loadGameClips(PARKING_SOURCE_DIR "/Assets")};
  NotingBackend backend{output};
  engine::GameSession session_;
  engine::World* world = nullptr;
};

TEST_F(GameSounds, ALevelPlaysItsMusicTheEngineAndTheCompleteJingleFromTheShippedFiles) {
  world->advance(1.0f, kFrame);
  EXPECT_TRUE(playing("level_music"));
  EXPECT_EQ(backend.last("level_music")->options.bus, engine::AudioBus::Music);
  EXPECT_TRUE(playing("engine"));

  world->input().pressKey("up");
  // Drives for at most 14 s of game time, so a level that does not complete fails at the assertion
  // below instead of looping on.
  for (float t = 0.0f; t < 14.0f && !engine::Log::shared().contains("Level Complete"); t += kFrame) world->step(kFrame);
  ASSERT_TRUE(engine::Log::shared().contains("Level Complete"));
  // Gives the end of the level a few frames to start the jingle and stop the engine, yet is short
  // enough that the jingle is still sounding.
  world->advance(0.1f, kFrame);
  // The level's end turns the listener off; the jingle is heard over it.
  ASSERT_NE(backend.last("complete"), nullptr);
  EXPECT_TRUE(backend.last("complete")->options.overListener);
  EXPECT_TRUE(playing("complete"));
  EXPECT_FALSE(playing("engine")) << "the engine is switched off at the end";
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u) << "every clip the scene names has a file";
}

}  // namespace
