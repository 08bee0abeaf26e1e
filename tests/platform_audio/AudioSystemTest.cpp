/*
 * Checks what AudioSystem and AudioSource pass on to a backend, using a recorder in place of real
 * sound. Volumes and one-shot counts are kept by the system itself, so they work before a backend
 * is set. Each play adds a voice to the recorder in call order, and the tests then read that
 * voice's options.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "tests/platform_audio/RecordingAudioBackend.h"

namespace {

using engine::AudioBus;
using engine::AudioSource;
using engine::AudioSystem;

class AudioSystemTest : public testing::Test {
 protected:
  AudioSource& addSource(const std::string& clip) {
    auto& source = world.createObject(clip).addComponent<AudioSource>();
    source.clip = clip;
    return source;
  }

  // Declared before the world so that it is destroyed after it: the world's audio system is given
  // a plain pointer to this backend.
  audio_test::RecordingAudioBackend backend;
  engine::World world;
};

TEST_F(AudioSystemTest, VolumesSetBeforeABackendReachItWhenItComesAndAfterwardsAtOnce) {
  AudioSystem& audio = AudioSystem::of(world);
  audio.setBusVolume(AudioBus::Music, 0.25f);
  audio.setBusVolume(AudioBus::Sound, 0.5f);
  audio.setBackend(&backend);
  EXPECT_FLOAT_EQ(backend.busVolumes.at(AudioBus::Music), 0.25f);
  EXPECT_FLOAT_EQ(backend.busVolumes.at(AudioBus::Sound), 0.5f);
  // The recorder starts at -1, so a gain of 1 shows that setBackend sent it.
  EXPECT_FLOAT_EQ(backend.masterGain, 1.0f);
  // Volumes are limited to 0 to 1, so 2.0 arrives as 1.0. NaN below becomes 0, which is silence.
  audio.setBusVolume(AudioBus::Music, 2.0f);
  EXPECT_FLOAT_EQ(backend.busVolumes.at(AudioBus::Music), 1.0f);
  audio.setBusVolume(AudioBus::Sound, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(audio.busVolume(AudioBus::Sound), 0.0f);
}

TEST_F(AudioSystemTest, SourcesPlayOnTheirBusAndOverTheListenerAsTheySay) {
  AudioSystem::of(world).setBackend(&backend);
  AudioSource& music = addSource("menu_music");
  music.music = true;
  music.loop = true;
  AudioSource& jingle = addSource("complete");
  jingle.overListener = true;
  jingle.volume = 0.8f;
  jingle.pitch = 1.5f;
  music.play();
  jingle.play();
  ASSERT_EQ(backend.voices.size(), 2u);
  EXPECT_EQ(backend.voices[0].options.bus, AudioBus::Music);
  EXPECT_TRUE(backend.voices[0].options.loop);
  EXPECT_FALSE(backend.voices[0].options.overListener);
  EXPECT_EQ(backend.voices[1].options.bus, AudioBus::Sound);
  EXPECT_TRUE(backend.voices[1].options.overListener);
  EXPECT_FLOAT_EQ(backend.voices[1].options.volume, 0.8f);
  EXPECT_FLOAT_EQ(backend.voices[1].options.pitch, 1.5f);
}

TEST_F(AudioSystemTest, AOneShotWithoutASourceIsPlayedAndCountedEvenHeadless) {
  AudioSystem& audio = AudioSystem::of(world);
  audio.playOneShot("explosion");
  EXPECT_EQ(audio.oneShotCount("explosion"), 1);
  audio.setBackend(&backend);
  audio.playOneShot("explosion", 0.5f);
  EXPECT_EQ(audio.oneShotCount("explosion"), 2);
  EXPECT_EQ(audio.oneShotCount("tick"), 0);
  // Two one-shots are counted but only one voice exists: the one played without a backend is not
  // replayed when a backend comes.
  ASSERT_EQ(backend.voices.size(), 1u);
  EXPECT_EQ(backend.voices[0].clip, "explosion");
  EXPECT_FLOAT_EQ(backend.voices[0].options.volume, 0.5f);
  EXPECT_FALSE(backend.voices[0].options.loop);
}

}  // namespace
