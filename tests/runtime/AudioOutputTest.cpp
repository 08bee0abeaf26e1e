#include "runtime/audio/AudioOutput.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine {
namespace {

// Runs a test with SDL_AUDIODRIVER set as given, and puts the old value back.
class AudioDriverChoice {
 public:
  explicit AudioDriverChoice(const char* driver) {
    // Copied into a string, because setenv below may make the pointer from getenv invalid.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriverChoice() {
    if (previous_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    }
  }

 private:
  std::string previous_;
};

// Polls every 5 ms and gives up after `limit`, so a voice that never ends fails the test instead
// of hanging it.
bool waitUntilStopped(const AudioOutput& audio, VoiceId id, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (audio.isPlaying(id)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

ClipLibrary testClips() {
  ClipLibrary clips;
  clips.add("click", AudioClip{std::vector<float>(800, 0.5f), 22050});
  clips.add("hum", AudioClip{std::vector<float>(2205, 0.2f), 22050});
  return clips;
}

class AudioOutputTest : public testing::Test {
 protected:
  void SetUp() override { Log::shared().clear(); }
};

TEST_F(AudioOutputTest, TheDummyDriverPlaysSoundsOutTheirLengthWithoutErrors) {
  AudioDriverChoice dummy("dummy");
  AudioOutput audio(testClips());
  EXPECT_TRUE(audio.silent());
  const VoiceId click = audio.play("click", {.volume = 0.8f});
  ASSERT_NE(click, kNoVoice);
  EXPECT_TRUE(audio.isPlaying(click));
  EXPECT_TRUE(waitUntilStopped(audio, click, std::chrono::seconds(2)));
  const VoiceId engine = audio.play("hum", {.volume = 0.5f, .loop = true});
  audio.setPitch(engine, 1.5f);
  audio.setVolume(engine, 0.2f);
  // A looping voice must not end by itself during this wait; stop() ends it, and isPlaying() must
  // say so at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(audio.isPlaying(engine));
  audio.stop(engine);
  EXPECT_FALSE(audio.isPlaying(engine));
  EXPECT_EQ(Log::shared().errorCount(), 0u);
}

TEST_F(AudioOutputTest, WithoutAUsableDeviceItFallsBackToSilenceWithOneInfoLine) {
  // A driver that does not exist stands for a machine without sound.
  AudioDriverChoice missing("no_such_sound_driver");
  AudioOutput audio(testClips());
  EXPECT_TRUE(audio.silent());
  // The fallback is the dummy driver, so voices still come to their end, as the last check here
  // waits to see.
  EXPECT_EQ(audio.driverName(), "dummy");
  EXPECT_EQ(Log::shared().errorCount(), 0u);
  EXPECT_EQ(Log::shared().countPrefix("No sound device"), 1u);
  // The one line is the notice counted above; the failed driver must add no second message.
  EXPECT_EQ(Log::shared().lines().size(), 1u);
  const VoiceId crash = audio.play("click");
  ASSERT_NE(crash, kNoVoice);
  EXPECT_TRUE(waitUntilStopped(audio, crash, std::chrono::seconds(3)));
}

TEST_F(AudioOutputTest, AnUnknownClipIsNoVoiceAndOneErrorLine) {
  AudioDriverChoice dummy("dummy");
  AudioOutput audio(testClips());
  EXPECT_EQ(audio.play("horn"), kNoVoice);
  EXPECT_EQ(audio.play("horn"), kNoVoice);
  // Three calls but two names give two error lines, because the report is kept per clip name.
  EXPECT_EQ(audio.play("bell"), kNoVoice);
  EXPECT_EQ(Log::shared().count("Unknown sound clip 'horn'"), 1u) << "once, however often it is asked for";
  EXPECT_EQ(Log::shared().count("Unknown sound clip 'bell'"), 1u);
}

// The device opens on a thread of its own; a sound asked for before it is
// open waits in the mixer and is heard once it is.
TEST_F(AudioOutputTest, ASoundPlayedAtOnceAfterStartingIsPlayedOnceTheDeviceOpens) {
  AudioDriverChoice dummy("dummy");
  AudioOutput audio(testClips());
  audio.setBusVolume(AudioBus::Music, 0.4f);
  const VoiceId click = audio.play("click");
  ASSERT_NE(click, kNoVoice);
  audio.startDevice();  // the window's start; without threads nothing opens it before
  EXPECT_TRUE(waitUntilStopped(audio, click, std::chrono::seconds(2)));
  EXPECT_FLOAT_EQ(audio.busVolume(AudioBus::Music), 0.4f);
  EXPECT_EQ(Log::shared().errorCount(), 0u);
}

#ifdef PARKING_NO_THREADS
// Without threads the device waits for the player's first gesture; until
// then the voices play on unheard, so a sound the game waits for still ends
// on time, and a looping one is still going when the sound comes on.
TEST_F(AudioOutputTest, WithoutThreadsVoicesPlayOnUnheardUntilTheDeviceIsStarted) {
  AudioDriverChoice dummy("dummy");
  AudioOutput audio(testClips());
  const VoiceId click = audio.play("click");  // 36 ms
  const VoiceId hum = audio.play("hum", {.loop = true});
  audio.playSilently(0.02);
  EXPECT_TRUE(audio.isPlaying(click));
  audio.playSilently(0.05);
  EXPECT_FALSE(audio.isPlaying(click));
  EXPECT_TRUE(audio.isPlaying(hum));
  EXPECT_EQ(Log::shared().lines().size(), 0u) << "nothing is opened before the start";

  audio.startDevice();
  EXPECT_TRUE(audio.silent());
  const VoiceId later = audio.play("click");
  EXPECT_TRUE(waitUntilStopped(audio, later, std::chrono::seconds(2))) << "the device plays it now";
  EXPECT_TRUE(audio.isPlaying(hum));
  EXPECT_EQ(Log::shared().errorCount(), 0u);
}
#endif

}  // namespace
}  // namespace engine
