#include "runtime/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

float rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// A step between neighbouring samples that only one in a hundred exceeds.
float typicalLargeStep(const std::vector<float>& samples) {
  std::vector<float> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
  std::sort(steps.begin(), steps.end());
  return steps[steps.size() * 99 / 100];
}

const ClipLibrary& library() {
  static const ClipLibrary clips = ClipLibrary::gameClips(22050);
  return clips;
}

struct ClipCase {
  std::string name;
  double minSeconds;
  double maxSeconds;
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class GameClips : public testing::TestWithParam<ClipCase> {};

TEST_P(GameClips, AreAudibleWithinFullScaleAndOfAFittingLength) {
  const ClipCase& c = GetParam();
  const auto clip = library().find(c.name);
  ASSERT_NE(clip, nullptr) << c.name;
  EXPECT_EQ(clip->sampleRateHz, 22050);
  EXPECT_GE(clip->durationSeconds(), c.minSeconds);
  EXPECT_LE(clip->durationSeconds(), c.maxSeconds);
  const auto [low, high] = std::minmax_element(clip->samples.begin(), clip->samples.end());
  EXPECT_GE(*low, -1.0f);
  EXPECT_LE(*high, 1.0f);
  EXPECT_GT(rms(clip->samples), 0.02f);
  for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
}

INSTANTIATE_TEST_SUITE_P(Synthesised, GameClips,
                         testing::Values(ClipCase{"click", 0.01, 0.1}, ClipCase{"crash", 0.3, 1.5},
                                         ClipCase{"engine", 0.5, 3.0}, ClipCase{"music", 8.0, 16.0}),
                         [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST(ClipLibrary, LoopsJoinWithoutAClick) {
  for (const char* name : {"engine", "music"}) {
    const auto& samples = library().find(name)->samples;
    // The jump from the last sample back to the first is like a step inside the clip, not a click.
    EXPECT_LE(std::abs(samples.front() - samples.back()), typicalLargeStep(samples)) << name;
  }
}

TEST(ClipLibrary, OneShotsEndInSilence) {
  for (const char* name : {"click", "crash"}) EXPECT_LT(std::abs(library().find(name)->samples.back()), 0.01f) << name;
}

TEST(ClipLibrary, SynthesisIsTheSameOnEveryRun) {
  EXPECT_EQ(ClipLibrary::gameClips(8000).find("crash")->samples, ClipLibrary::gameClips(8000).find("crash")->samples);
}

TEST(ClipLibrary, UnknownNamesAreNotFound) { EXPECT_EQ(ClipLibrary::gameClips(8000).find("horn"), nullptr); }

TEST(ClipLibrary, AClipReplacedWhilePlayingStaysAliveForItsVoice) {
  ClipLibrary library;
  library.add("beep", AudioClip{{0.1f, 0.2f}, 8000});
  const auto held = library.find("beep");
  library.add("beep", AudioClip{{0.3f}, 8000});
  EXPECT_EQ(held->samples.size(), 2u);
  EXPECT_EQ(library.find("beep")->samples.size(), 1u);
}

}  // namespace
}  // namespace engine
