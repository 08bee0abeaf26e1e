/*
 * Checks the sound files the game ships with, then the loader on small files made up on the spot.
 * The shipped clips are loaded once through `shipped()` and compared with the names and lengths
 * the game expects, and their samples are tested for level and clean ends. For the loader,
 * `pcmWav` builds WAV bytes, the `SoundFolder` fixture writes them to a scratch folder, and
 * `decodeClipFile` or `loadFolder` reads them back. A file that cannot be used must cost one error
 * line and leave the other clips loaded.
 */
#include "runtime/audio/ClipLibrary.h"

#include "platform/audio/AudioClipLengths.h"
#include "runtime/audio/ClipFile.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kSoundFolder = fs::path(PARKING_SOURCE_DIR) / "Assets" / "Sounds";

// Sums in double, as a long clip adds up very many small squares; an empty clip would divide zero
// by zero.
float rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// How far a sample lies from the straight line through the two before it.
float predictionError(float before2, float before1, float sample) { return std::abs(sample - (2.0f * before1 - before2)); }

// A prediction error that only one sample in a hundred exceeds.
float typicalLargePredictionError(const std::vector<float>& samples) {
  // The first two samples have nothing to be predicted from, so a clip needs at least three for
  // the list not to be empty.
  std::vector<float> errors;
  for (std::size_t i = 2; i < samples.size(); ++i) errors.push_back(predictionError(samples[i - 2], samples[i - 1], samples[i]));
  std::sort(errors.begin(), errors.end());
  // Of 1000 sorted errors this takes index 990, with nine after it, so a few sharp peaks do not
  // raise the limit.
  return errors[errors.size() * 99 / 100];
}

// The static is filled on first use, so a loading error is reported in whichever test asks first.
const ClipLibrary& shipped() {
  static const ClipLibrary clips = [] {
    std::vector<std::string> errors;
    ClipLibrary library = ClipLibrary::loadFolder(kSoundFolder, errors);
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return library;
  }();
  return clips;
}

TEST(ShippedSounds, AreTheClipsTheGameNamesWithTheLengthsItExpects) {
  // Compares the two lists whole, so a missing clip, an extra one or a different order fails.
  EXPECT_EQ(shipped().names(), audioClipNames());
  for (const std::string& name : audioClipNames()) {
    ASSERT_NE(shipped().find(name), nullptr) << name;
    EXPECT_NEAR(shipped().find(name)->durationSeconds(), audioClipSeconds(name), 0.001) << name;
  }
}

TEST(ShippedSounds, AreAudibleFiniteAndWithinFullScale) {
  for (const std::string& name : shipped().names()) {
    const auto& samples = shipped().find(name)->samples;
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_GE(*low, -1.0f) << name;
    EXPECT_LE(*high, 1.0f) << name;
    // Catches a clip that is silent or nearly so, which the range checks would let pass.
    EXPECT_GT(rms(samples), 0.02f) << name;
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); })) << name;
  }
}

TEST(ShippedSounds, LoopsJoinWithoutAClickAndOneShotsEndInSilence) {
  for (const char* name : {"engine", "squeal", "menu_music", "level_music"}) {
    const auto& samples = shipped().find(name)->samples;
    // From the end the clip runs on into its start as smoothly as it runs inside: no click.
    const std::size_t n = samples.size();
    // Two predictions cross the seam: this one lands on the first sample and catches a jump in
    // level, the next lands on the second and catches a break in slope.
    EXPECT_LE(predictionError(samples[n - 2], samples[n - 1], samples[0]), typicalLargePredictionError(samples)) << name;
    EXPECT_LE(predictionError(samples[n - 1], samples[0], samples[1]), typicalLargePredictionError(samples)) << name;
  }
  // One-shots do not run on into anything, so a last sample far from zero would itself be heard as
  // a click.
  for (const char* name : {"click", "tick", "crash", "thud", "explosion", "complete", "fail"})
    EXPECT_LT(std::abs(shipped().find(name)->samples.back()), 0.01f) << name;
}

// A temporary folder of sound files, removed at the end of the test.
class SoundFolder : public testing::Test {
 protected:

  fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    return folder_ / name;
  }

  // Must stay declared before `folder_`, which is initialised from its path.
  test_support::ScratchFolder scratch_{"clip-library"};
  const fs::path folder_ = scratch_.path();
};

// WAV numbers are little-endian: 0x1234 is written as 0x34, 0x12. `put32` keeps the same order by
// writing its low half first.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}
// Tags are exactly four characters without a terminator, hence the space in "fmt ".
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A 16-bit PCM WAV file of interleaved frames.
std::vector<std::uint8_t> pcmWav(int rate, int channels, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  putTag(out, "RIFF");
  // The size counts what follows the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: 8000 Hz stereo gives 32000 and 4.
  put32(out, static_cast<std::uint32_t>(rate * channels * 2));
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

TEST_F(SoundFolder, StereoIsMixedToMonoAtTheFilesOwnRate) {
  // Three left and right pairs, each averaged: 16384 and 0 are 0.5 and 0, so 0.25; two times
  // -32768 stays -1; 0 and 32767 give just under 0.5.
  const fs::path file = write("beep.wav", pcmWav(8000, 2, {16384, 0, -32768, -32768, 0, 32767}));
  std::string error;
  const auto clip = decodeClipFile(file, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->sampleRateHz, 8000);
  ASSERT_EQ(clip->samples.size(), 3u);
  EXPECT_NEAR(clip->samples[0], 0.25f, 1e-3f);
  EXPECT_NEAR(clip->samples[1], -1.0f, 1e-3f);
  EXPECT_NEAR(clip->samples[2], 0.5f, 1e-3f);
}

struct BadFileCase {
  std::string label;
  std::vector<std::uint8_t> bytes;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.label; }

std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// `SoundFolder` is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadSoundFiles : public SoundFolder, public testing::WithParamInterface<BadFileCase> {};

// A bad file is named in the report and left out; the good one beside it loads.
TEST_P(BadSoundFiles, AreReportedByNameAndLeftOut) {
  write("good.wav", pcmWav(8000, 1, {1000, 2000, 3000}));
  write("broken.wav", GetParam().bytes);
  std::vector<std::string> errors;
  const ClipLibrary library = ClipLibrary::loadFolder(folder_, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.wav"), std::string::npos) << errors[0];
  EXPECT_EQ(library.names(), std::vector<std::string>{"good"});
}

// The cut at 30 bytes falls 10 bytes into the 16-byte format chunk. The last two cases are
// complete in form but hold no samples or claim zero channels, so nothing can be played from them.
INSTANTIATE_TEST_SUITE_P(
    ClipLibrary, BadSoundFiles,
    testing::Values(BadFileCase{"Empty", {}}, BadFileCase{"NotAWav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
                    BadFileCase{"CutInsideTheHeader", truncated(pcmWav(8000, 1, {1, 2, 3, 4}), 30)},
                    BadFileCase{"NoSamples", pcmWav(8000, 1, {})},
                    BadFileCase{"ZeroChannels", pcmWav(8000, 0, {1, 2})}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.label; });

// A link that points at itself cannot be followed: one line names it, the rest load.
TEST_F(SoundFolder, ALinkThatLoopsIsReportedByNameAndLeftOut) {
  write("good.wav", pcmWav(8000, 1, {1000, 2000, 3000}));
  // The relative target is resolved from the link's own folder, so the link leads back to itself.
  fs::create_symlink("loop.wav", folder_ / "loop.wav");
  std::vector<std::string> errors;
  const ClipLibrary library = ClipLibrary::loadFolder(folder_, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("loop.wav"), std::string::npos) << errors[0];
  EXPECT_EQ(library.names(), std::vector<std::string>{"good"});
}

TEST_F(SoundFolder, OtherFilesAreIgnoredAndAMissingFolderIsReported) {
  write("notes.txt", {'x'});
  // The extension counts in capitals too, and the clip keeps the file name's case.
  write("LOUD.WAV", pcmWav(8000, 1, {1000}));
  std::vector<std::string> errors;
  EXPECT_EQ(ClipLibrary::loadFolder(folder_, errors).names(), std::vector<std::string>{"LOUD"});
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(ClipLibrary::loadFolder(folder_ / "missing", errors).names().empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("missing"), std::string::npos) << errors[0];
}

// What `find` returned keeps the old two samples after `add` puts a new clip under the same name;
// only a later `find` sees the new one.
TEST(ClipLibrary, AClipReplacedWhilePlayingStaysAliveForItsVoice) {
  ClipLibrary library;
  library.add("beep", AudioClip{{0.1f, 0.2f}, 8000});
  const auto held = library.find("beep");
  library.add("beep", AudioClip{{0.3f}, 8000});
  EXPECT_EQ(held->samples.size(), 2u);
  EXPECT_EQ(library.find("beep")->samples.size(), 1u);
  EXPECT_EQ(library.find("horn"), nullptr);
}

}  // namespace
}  // namespace engine
