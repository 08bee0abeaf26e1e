/*
 * Feeds the voice mixer clips with known samples and checks the mixed output as plain numbers,
 * with no audio device. Tests start voices, change them through their ids, then pull frames with
 * mixLeft; the number of frames mixed is the only clock. Tests that count clip lengths run at 1000
 * frames a second, those that follow glides, fades and crossfades at ten times that. The later
 * tests cover the music and sound buses, how one piece of music holds another, and voices that
 * ignore the master gain.
 */
#include "runtime/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Low enough that one frame is one millisecond.
constexpr int kRate = 1000;

// With the same value in every sample the output is value times volume wherever the voice is in
// its clip, so expected results are simple products. A length of 0 gives an empty clip.
std::shared_ptr<const AudioClip> constantClip(float value, std::size_t length, int rate = kRate) {
  return std::make_shared<const AudioClip>(AudioClip{std::vector<float>(length, value), rate});
}

// Mixes `frames` stereo frames and returns the left channel.
std::vector<float> mixLeft(VoiceMixer& mixer, std::size_t frames) {
  // Far outside full scale, so a sample the mixer fails to write, or adds to instead of
  // overwriting, is noticed.
  std::vector<float> stereo(frames * 2, 99.0f);
  mixer.mix(stereo.data(), frames);
  std::vector<float> left(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // The tests place no voice to one side, so both channels must match and the left one can stand
    // for both.
    EXPECT_EQ(stereo[i * 2], stereo[i * 2 + 1]);
    left[i] = stereo[i * 2];
  }
  return left;
}

TEST(VoiceMixer, AOneShotPlaysItsLengthAtItsVolumeThenStops) {
  VoiceMixer mixer(kRate);
  const VoiceId id = mixer.start(constantClip(0.5f, 100), 0.5f, false);
  ASSERT_NE(id, kNoVoice);
  const std::vector<float> out = mixLeft(mixer, 150);
  // 0.5 in the clip times a volume of 0.5. The clip lasts 100 frames, so frame 98 still sounds and
  // frame 120 is silent.
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[98], 0.25f);
  EXPECT_FLOAT_EQ(out[120], 0.0f);
  EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(VoiceMixer, ALoopKeepsPlaying) {
  VoiceMixer mixer(kRate);
  const VoiceId id = mixer.start(constantClip(0.5f, 10), 1.0f, true);
  const std::vector<float> out = mixLeft(mixer, 1000);
  EXPECT_TRUE(mixer.isPlaying(id));
  // The clip is 10 samples long, so by now it has started over about a hundred times.
  EXPECT_FLOAT_EQ(out[995], 0.5f);
}

TEST(VoiceMixer, StopEndsAtOnceAndFadesInsteadOfClicking) {
  VoiceMixer mixer(kRate * 10);
  const VoiceId id = mixer.start(constantClip(1.0f, 100000, kRate * 10), 1.0f, false);
  // The voice has to be sounding before the stop, or there would be nothing to fade.
  mixLeft(mixer, 10);
  mixer.stop(id);
  // The id counts as ended at once, although the next mix still carries the fading tail.
  EXPECT_FALSE(mixer.isPlaying(id));
  const std::vector<float> out = mixLeft(mixer, 1000);
  EXPECT_GT(out[0], 0.5f);  // not cut to silence in one step
  EXPECT_FLOAT_EQ(out[999], 0.0f);
}

TEST(VoiceMixer, AStaleIdDoesNotTouchANewerSound) {
  VoiceMixer mixer(kRate);
  const VoiceId first = mixer.start(constantClip(0.5f, 5), 1.0f, false);
  mixLeft(mixer, 10);  // the first sound has ended
  const VoiceId second = mixer.start(constantClip(0.5f, 1000), 1.0f, false);
  EXPECT_NE(first, second);
  // Both calls use the id of the ended sound and must do nothing; reaching the second sound would
  // stop or mute it.
  mixer.stop(first);
  mixer.setVolume(first, 0.0f);
  EXPECT_TRUE(mixer.isPlaying(second));
  EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.5f);
}

TEST(VoiceMixer, AFullMixerGivesTheOldestOneShotToTheNewSound) {
  // Room for two voices, so the third start has to take one over.
  VoiceMixer mixer(kRate, 2);
  const VoiceId music = mixer.start(constantClip(0.1f, 10), 1.0f, true);
  const VoiceId oldest = mixer.start(constantClip(0.1f, 1000), 1.0f, false);
  const VoiceId newest = mixer.start(constantClip(0.1f, 1000), 1.0f, false);
  EXPECT_NE(newest, kNoVoice);
  // The loop was started before the one-shot that gave way, so age alone does not decide.
  EXPECT_TRUE(mixer.isPlaying(music));
  EXPECT_FALSE(mixer.isPlaying(oldest));
  EXPECT_TRUE(mixer.isPlaying(newest));
}

TEST(VoiceMixer, LoopsAreNeverStolen) {
  VoiceMixer mixer(kRate, 1);
  const VoiceId music = mixer.start(constantClip(0.1f, 10), 1.0f, true);
  // The only voice is held by a loop, so the new sound is refused.
  EXPECT_EQ(mixer.start(constantClip(0.1f, 10), 1.0f, false), kNoVoice);
  EXPECT_TRUE(mixer.isPlaying(music));
}

TEST(VoiceMixer, EmptyClipsDoNotPlay) {
  VoiceMixer mixer(kRate);
  EXPECT_EQ(mixer.start(nullptr, 1.0f, false), kNoVoice);
  // Looping is asked for on purpose: a loop without samples has no position to return to.
  EXPECT_EQ(mixer.start(constantClip(0.5f, 0), 1.0f, true), kNoVoice);
}

struct VolumeCase {
  const char* name;
  float requested;
  float heard;
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class Volumes : public testing::TestWithParam<VolumeCase> {};

TEST_P(Volumes, AreKeptWithinZeroAndOne) {
  VoiceMixer mixer(kRate);
  mixer.start(constantClip(0.5f, 1000), GetParam().requested, false);
  // Looks at the very first frame, so a new voice must begin at its clamped volume rather than
  // glide up to it.
  EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.5f * GetParam().heard);
}

// NaN needs its own case because its comparisons are false, so an ordinary clamp can let it
// through; here it has to end up as silence.
INSTANTIATE_TEST_SUITE_P(Mixer, Volumes,
                         testing::Values(VolumeCase{"Half", 0.5f, 0.5f}, VolumeCase{"Negative", -1.0f, 0.0f},
                                         VolumeCase{"AboveOne", 3.0f, 1.0f},
                                         VolumeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceMixer, VolumeChangesGlideToTheirTarget) {
  VoiceMixer mixer(kRate * 10);
  const VoiceId id = mixer.start(constantClip(1.0f, 100000, kRate * 10), 1.0f, false);
  mixer.setVolume(id, 0.2f);
  const std::vector<float> out = mixLeft(mixer, 500);
  // The first frame is still close to the old volume of 1, and 500 frames, or 50 ms, later the
  // target is reached.
  EXPECT_GT(out[0], 0.9f);
  EXPECT_FLOAT_EQ(out[499], 0.2f);
}

TEST(VoiceMixer, PitchTwoPlaysAClipInHalfTheTime) {
  VoiceMixer mixer(kRate);
  const VoiceId id = mixer.start(constantClip(0.5f, 100), 1.0f, false);
  mixer.setPitch(id, 2.0f);
  // Two samples a frame use up 100 samples in 50 frames; one more frame goes past the end.
  mixLeft(mixer, 51);
  EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(VoiceMixer, AClipAtHalfTheOutputRateLastsTwiceAsManyFrames) {
  VoiceMixer mixer(kRate);
  // A clip at 500 in a mixer at 1000 moves half a sample a frame, so 100 samples last 200 frames:
  // still playing after 190, over after 210.
  const VoiceId id = mixer.start(constantClip(0.5f, 100, kRate / 2), 1.0f, false);
  mixLeft(mixer, 190);
  EXPECT_TRUE(mixer.isPlaying(id));
  mixLeft(mixer, 20);
  EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(VoiceMixer, ResamplingInterpolatesBetweenSamples) {
  VoiceMixer mixer(kRate);
  auto ramp = std::make_shared<const AudioClip>(AudioClip{{0.0f, 0.5f, 0.0f}, kRate});
  const VoiceId id = mixer.start(ramp, 1.0f, false);
  // Frames fall at clip positions 0, 0.5 and 1. Position 0.5 lies halfway between 0.0 and 0.5,
  // giving 0.25, and position 1 is the sample 0.5 itself.
  mixer.setPitch(id, 0.5f);
  const std::vector<float> out = mixLeft(mixer, 3);
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  EXPECT_FLOAT_EQ(out[2], 0.5f);
}

TEST(VoiceMixer, MasterGainSilencesEverythingAndBack) {
  VoiceMixer mixer(kRate * 10);
  mixer.start(constantClip(0.5f, 100000, kRate * 10), 1.0f, true);
  mixer.setMasterGain(0.0f);
  // The gain glides as well, so the last of 500 frames is checked. The voice keeps running while
  // silent, or it could not come back below.
  EXPECT_FLOAT_EQ(mixLeft(mixer, 500)[499], 0.0f);
  mixer.setMasterGain(1.0f);
  EXPECT_FLOAT_EQ(mixLeft(mixer, 500)[499], 0.5f);
}

TEST(VoiceMixer, LoudSumsAreClippedToFullScale) {
  for (float sign : {1.0f, -1.0f}) {
    VoiceMixer mixer(kRate);
    // Four voices of 0.9 add up to 3.6, far beyond full scale, in both directions.
    for (int i = 0; i < 4; ++i) mixer.start(constantClip(0.9f * sign, 100), 1.0f, false);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 10)[5], sign);
  }
}

// Quiet sums pass unchanged; louder ones are bent below full scale, keeping
// their order, so two loud sounds together still sound louder than one.
TEST(VoiceMixer, SumsNearFullScaleBendInsteadOfClipping) {
  float previous = 0.0f;
  // The levels must be listed in rising order, since each result is compared with the one before.
  // Each is made of two voices at half the level, for example 0.6 + 0.6 for 1.2.
  for (float level : {0.4f, 0.8f, 0.9f, 1.0f, 1.2f}) {
    VoiceMixer mixer(kRate);
    mixer.start(constantClip(level / 2.0f, 100), 1.0f, false);
    mixer.start(constantClip(level / 2.0f, 100), 1.0f, false);
    const float heard = mixLeft(mixer, 2)[1];
    if (level <= 0.8f) {
      EXPECT_FLOAT_EQ(heard, level);
    } else {
      EXPECT_LT(heard, std::min(level, 1.0f)) << level;
    }
    EXPECT_GT(heard, previous) << level;
    previous = heard;
  }
}

// Enough frames at kRate * 10 for any glide or crossfade to finish.
constexpr std::size_t kSettle = 8000;

TEST(VoiceMixerBuses, MusicAndSoundVolumesScaleOnlyTheirOwnVoices) {
  VoiceMixer mixer(kRate * 10);
  // At 10000 frames a second this lasts 100 seconds, so the loop never wraps during the test.
  const auto clip = constantClip(0.5f, 1000000, kRate * 10);
  const VoiceId music = mixer.start(clip, {.volume = 1.0f, .loop = true, .bus = AudioBus::Music});
  mixer.setBusVolume(AudioBus::Music, 0.2f);
  // 0.5 in the clip times the bus volume of 0.2.
  EXPECT_FLOAT_EQ(mixLeft(mixer, kSettle).back(), 0.1f);
  // No bus is named, so the voice belongs to Sound, as the next line shows by halving it. The sum
  // of 0.35 stays well below the level where loud sums are bent.
  const VoiceId sound = mixer.start(clip, {.volume = 1.0f, .loop = true});
  mixer.setBusVolume(AudioBus::Sound, 0.5f);
  EXPECT_FLOAT_EQ(mixLeft(mixer, kSettle).back(), 0.1f + 0.25f);
  mixer.stop(music);
  EXPECT_FLOAT_EQ(mixLeft(mixer, kSettle).back(), 0.25f);
  mixer.stop(sound);
  // Bus volumes are clamped like voice volumes.
  mixer.setBusVolume(AudioBus::Music, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(mixer.busVolume(AudioBus::Music), 0.0f);
  mixer.setBusVolume(AudioBus::Sound, 4.0f);
  EXPECT_FLOAT_EQ(mixer.busVolume(AudioBus::Sound), 1.0f);
}

TEST(VoiceMixerBuses, TheNewestMusicIsHeardAndTheOneItHeldResumesWhereItWas) {
  VoiceMixer mixer(kRate * 10);
  // A ramp shows where in its clip a voice is.
  std::vector<float> ramp(1000000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / static_cast<float>(ramp.size());
  const auto menu = std::make_shared<const AudioClip>(AudioClip{ramp, kRate * 10});
  const VoiceId menuVoice = mixer.start(menu, {.volume = 1.0f, .loop = true, .bus = AudioBus::Music});
  const float menuBefore = mixLeft(mixer, kSettle).back();

  // A negative value tells the two pieces of music apart by sign.
  const VoiceId level = mixer.start(constantClip(-0.25f, 1000000, kRate * 10), {.loop = true, .bus = AudioBus::Music});
  const std::vector<float> fade = mixLeft(mixer, kSettle);
  // The first frame still carries the menu's positive ramp.
  EXPECT_GT(fade.front(), 0.0f) << "crossfades rather than cuts";
  EXPECT_FLOAT_EQ(fade.back(), -0.25f);
  EXPECT_TRUE(mixer.isPlaying(menuVoice));
  const VoiceId sound = mixer.start(constantClip(0.125f, 1000000, kRate * 10), 1.0f, true);
  EXPECT_FLOAT_EQ(mixLeft(mixer, kSettle).back(), -0.25f + 0.125f) << "other sounds are not held";
  mixer.stop(sound);

  mixer.stop(level);
  const float menuAfter = mixLeft(mixer, kSettle).back();
  // Held for three blocks, it went on by about one: the crossfade back.
  EXPECT_GT(menuAfter, menuBefore);
  // Three blocks are mixed between the two readings. Music that had kept running unheard would
  // have moved on by 3 * 8000 / 1000000 = 0.024, above this limit of 0.016.
  EXPECT_LT(menuAfter - menuBefore, 2.0f * kSettle / static_cast<float>(ramp.size()));
}

TEST(VoiceMixerBuses, ASoundPlayedOverTheListenerIgnoresTheMasterGain) {
  VoiceMixer mixer(kRate * 10);
  mixer.setMasterGain(0.0f);
  mixer.start(constantClip(0.5f, 1000000, kRate * 10), 1.0f, true);
  mixer.start(constantClip(0.25f, 1000000, kRate * 10), {.loop = true, .overListener = true});
  // The 0.5 voice is silenced by the master gain, so only the 0.25 one is left.
  EXPECT_FLOAT_EQ(mixLeft(mixer, kSettle).back(), 0.25f);
  mixer.setBusVolume(AudioBus::Sound, 0.5f);
  EXPECT_FLOAT_EQ(mixLeft(mixer, kSettle).back(), 0.125f) << "but follows its bus";
}

}  // namespace
}  // namespace engine
