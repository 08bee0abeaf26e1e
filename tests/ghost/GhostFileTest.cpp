/*
 * Writes a drive to disk and reads it back, then gives the reader contents it must turn down. Most
 * bad contents start from a valid encoded drive: a field is changed before encoding, or bytes are
 * changed afterwards, with the checksum redone where another check is meant to catch it. The tests
 * count lines in the shared log, so the fixture clears it first, and it keeps its files in a
 * folder named after the process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "Assets/Scripts/ghost/GhostFile.h"
#include "platform/log/Log.h"
#include "platform/store/Crc32.h"

namespace {

constexpr int kLevel = 7;
constexpr std::size_t kMaxSamples = 400;

// Sixty samples at 20 a second, three seconds of driving. The rotation mixes a growing turn with a
// fixed tilt, so a swapped quaternion component would show.
GhostDrive aDrive() {
  GhostDrive drive;
  drive.level = kLevel;
  drive.vehicle = 4;
  drive.stars = 2;
  drive.timeLeftSeconds = 123.25f;
  for (int i = 0; i < 60; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    drive.samples.push_back({{t * 3.0f, 0.5f + 0.01f * t, -40.0f + t},
                             glm::angleAxis(0.4f * t, engine::kWorldUp) * glm::angleAxis(0.05f, engine::kWorldRight)});
  }
  return drive;
}

class GhostFileOnDisk : public ::testing::Test {
 protected:
  GhostFileOnDisk() : dir_(std::filesystem::temp_directory_path() / ("parking-ghost-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    engine::Log::shared().clear();
  }
  ~GhostFileOnDisk() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path file() const { return GhostFile::pathFor(dir_, kLevel); }
  void writeBytes(const std::string& bytes) {
    std::filesystem::create_directories(file().parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test reads it.
    std::ofstream(file(), std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path dir_;
};

TEST_F(GhostFileOnDisk, ADriveWrittenReadsBackAsItWas) {
  const GhostDrive drive = aDrive();
  std::string error;
  ASSERT_TRUE(GhostFile::write(file(), drive, error)) << error;
  EXPECT_EQ(file().filename(), "level07.ghost");
  EXPECT_EQ(file().parent_path().filename(), "ghosts");
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));

  const std::optional<GhostDrive> read = GhostFile::read(file(), kLevel, kMaxSamples);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->level, kLevel);
  EXPECT_EQ(read->vehicle, 4);
  // aDrive() does not set the rate, so 20 is the default of GhostDrive carried through the file.
  EXPECT_EQ(read->sampleHz, 20);
  EXPECT_EQ(read->stars, 2);
  EXPECT_EQ(read->timeLeftSeconds, 123.25f);
  ASSERT_EQ(read->samples.size(), drive.samples.size());
  for (std::size_t i = 0; i < drive.samples.size(); ++i) {
    EXPECT_EQ(read->samples[i].position, drive.samples[i].position) << i;
    // The dot product of two unit quaternions is 1 when they are equal and -1 when one is the
    // other negated, so the sign has to survive too.
    EXPECT_NEAR(glm::dot(read->samples[i].rotation, drive.samples[i].rotation), 1.0f, 1e-6f) << i;
  }
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// A missing file is an ordinary case: unlike a refused one, it logs nothing at any level.
TEST_F(GhostFileOnDisk, NoFileIsNoDriveAndNoComplaint) {
  EXPECT_FALSE(GhostFile::read(file(), kLevel, kMaxSamples));
  EXPECT_EQ(engine::Log::shared().lines().size(), 0u);
}

// The checksum made right again after a change, so the reader's other checks are what refuse it.
std::string resealed(std::string bytes) {
  // The last four bytes are the checksum of all the bytes before them, put back in the machine's
  // own byte order. The input must have at least those four bytes.
  bytes.resize(bytes.size() - 4);
  const std::uint32_t crc = engine::crc32(bytes);
  bytes.append(reinterpret_cast<const char*>(&crc), 4);
  return bytes;
}

std::string encodedWith(const std::function<void(GhostDrive&)>& change) {
  GhostDrive drive = aDrive();
  change(drive);
  return GhostFile::encode(drive);
}

// Overwrites two bytes of a valid file; the callers use offset 4 for the version and 20 for the
// sample count.
std::string patched(std::size_t offset, std::uint16_t value) {
  std::string bytes = GhostFile::encode(aDrive());
  std::memcpy(bytes.data() + offset, &value, sizeof value);
  return resealed(bytes);
}

struct BadFile {
  std::string name;
  // A function, so the contents are built when the case runs and not when the suite is put
  // together.
  std::function<std::string()> bytes;
  std::string reason;  // a part of the refusal's line
};

std::ostream& operator<<(std::ostream& out, const BadFile& c) { return out << c.name; }

class GhostFileRefused : public GhostFileOnDisk, public ::testing::WithParamInterface<BadFile> {};

TEST_P(GhostFileRefused, WithOneErrorLineNamingTheFileAndWhy) {
  writeBytes(GetParam().bytes());
  EXPECT_FALSE(GhostFile::read(file(), kLevel, kMaxSamples));
  // Has to stop the test on failure, because back() below needs at least one line.
  ASSERT_EQ(engine::Log::shared().errorCount(), 1u);
  const std::string line = engine::Log::shared().lines().back().text;
  EXPECT_NE(line.find("Ghost: refused " + file().string() + ": "), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The reasons also pin which check speaks first. CutShort loses 30 bytes, so its last four are no
// longer the checksum, and that is what gets named. CountBeyondTheBytes claims 61 samples over the
// bytes of 60. ATrailingByte goes in before the checksum, which is then redone, so only the length
// is off. Huge is one byte over the limit and is refused for its size, although its content is no
// drive either.
INSTANTIATE_TEST_SUITE_P(
    Files, GhostFileRefused,
    ::testing::Values(
        BadFile{"Empty", [] { return std::string(); }, "too short"},
        BadFile{"NotADrive", [] { return std::string("{\"level\": 7, \"samples\": []}") + std::string(40, ' '); }, "not a drive file"},
        BadFile{"CutShort", [] { std::string b = GhostFile::encode(aDrive()); return b.substr(0, b.size() - 30); }, "checksum"},
        BadFile{"CutInTheHeader", [] { return GhostFile::encode(aDrive()).substr(0, 20); }, "too short"},
        BadFile{"OneBitFlipped", [] { std::string b = GhostFile::encode(aDrive()); b[200] ^= 0x10; return b; }, "checksum"},
        BadFile{"ATrailingByte", [] { std::string b = GhostFile::encode(aDrive()); b.insert(b.size() - 4, 1, '\0'); return resealed(b); }, "length"},
        BadFile{"ANewerVersion", [] { return patched(4, 2); }, "version 2"},
        BadFile{"CountBeyondTheBytes", [] { return patched(20, 61); }, "length"},
        BadFile{"AnotherLevel", [] { return encodedWith([](GhostDrive& d) { d.level = 8; }); }, "level 8"},
        BadFile{"NoVehicle", [] { return encodedWith([](GhostDrive& d) { d.vehicle = 0; }); }, "vehicle"},
        BadFile{"AnotherSampleRate", [] { return encodedWith([](GhostDrive& d) { d.sampleHz = 30; }); }, "30 times"},
        BadFile{"NoStars", [] { return encodedWith([](GhostDrive& d) { d.stars = 0; }); }, "0 stars"},
        BadFile{"FourStars", [] { return encodedWith([](GhostDrive& d) { d.stars = 4; }); }, "4 stars"},
        BadFile{"TimeLeftNotANumber", [] { return encodedWith([](GhostDrive& d) { d.timeLeftSeconds = kNaN; }); }, "time left"},
        BadFile{"NoSamples", [] { return encodedWith([](GhostDrive& d) { d.samples.clear(); }); }, "0 samples"},
        BadFile{"MoreSamplesThanTheLevelAllows",
                [] { return encodedWith([](GhostDrive& d) { d.samples.resize(kMaxSamples + 1, d.samples[0]); }); }, "larger"},
        BadFile{"APositionNotANumber", [] { return encodedWith([](GhostDrive& d) { d.samples[5].position.y = kNaN; }); }, "pose"},
        BadFile{"APositionFarAway", [] { return encodedWith([](GhostDrive& d) { d.samples[5].position.x = 1e9f; }); }, "pose"},
        BadFile{"ARotationNotATurn", [] { return encodedWith([](GhostDrive& d) { d.samples[9].rotation = {0.0f, 0.0f, 0.0f, 0.0f}; }); }, "pose"},
        BadFile{"Huge", [] { return std::string(GhostFile::maxBytes(kMaxSamples) + 1, 'x'); }, "larger than a drive of this level can be ("}),
    [](const auto& info) { return info.param.name; });

}  // namespace
