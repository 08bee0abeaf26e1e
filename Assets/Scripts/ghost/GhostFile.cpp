/*
 * Stores one drive per level as a compact binary file and takes it back only when it passes a
 * chain of checks. write() has encode() lay out a header, the samples and a closing CRC-32, then
 * replaces the file durably. read() bounds the size before loading and leaves the contents to
 * decode(), which checks length and checksum before using any field. A refused file is logged and
 * then counts as no drive.
 */
#include "Assets/Scripts/ghost/GhostFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/Crc32.h"
#include "platform/store/DurableFile.h"

// put() and Reader copy raw memory, so a big-endian build would read and write every number with
// its bytes reversed.
static_assert(std::endian::native == std::endian::little, "the ghost file is written as the machine holds its numbers");

namespace {

constexpr std::string_view kMagic = "PGHO";
// The magic, six 16-bit fields, the time left and the sample count: 24 bytes. It has to match what
// encode() puts before the samples.
constexpr std::size_t kHeaderBytes = 4 + 6 * 2 + 4 + 4;
// Three floats of position and four of rotation, 28 bytes a sample.
constexpr std::size_t kSampleBytes = 7 * 4;
constexpr std::size_t kChecksumBytes = 4;
constexpr int kMostStars = 3;
// Farther than any lot reaches: a position beyond it is damage.
constexpr float kFarthestMetres = 10000.0f;
// A stored rotation is a unit quaternion; one far from unit length is damage.
constexpr float kUnitTolerance = 0.01f;

// T alone decides how many bytes are written, so encode() names it at each call and decode() must
// take the same types in the same order.
template <typename T>
void put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// Reads numbers from the front of a span whose length the caller has checked.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  T take() {
    T value;
    // Copied rather than cast, since a number may start at an address not aligned for its type.
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The finite checks also turn away NaN and infinity, which a damaged or badly written pose could
// hold.
bool sound(const engine::Vec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::abs(p.x) < kFarthestMetres &&
         std::abs(p.y) < kFarthestMetres && std::abs(p.z) < kFarthestMetres;
}

bool sound(const engine::Quat& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return std::isfinite(length) && std::abs(length - 1.0f) < kUnitTolerance;
}

// Lets each check in decode() set its reason and return empty in one statement.
std::optional<GhostDrive> refuse(std::string& error, std::string reason) {
  error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::filesystem::path GhostFile::pathFor(const std::filesystem::path& dataDir, int level) {
  char name[32];
  // Pads to two digits: level 7 gives level07.ghost, and level 120 simply takes three.
  std::snprintf(name, sizeof name, "level%02d.ghost", level);
  return dataDir / "ghosts" / name;
}

// With 1401 samples this is 24 + 39228 + 4 = 39256 bytes.
std::size_t GhostFile::maxBytes(std::size_t maxSamples) { return kHeaderBytes + maxSamples * kSampleBytes + kChecksumBytes; }

std::string GhostFile::encode(const GhostDrive& drive) {
  std::string out;
  out.reserve(maxBytes(drive.samples.size()));
  out.append(kMagic);
  put<std::uint16_t>(out, kVersion);
  put<std::uint16_t>(out, static_cast<std::uint16_t>(drive.level));
  put<std::uint16_t>(out, static_cast<std::uint16_t>(drive.vehicle));
  put<std::uint16_t>(out, static_cast<std::uint16_t>(drive.sampleHz));
  put<std::uint16_t>(out, static_cast<std::uint16_t>(drive.stars));
  // A spare field, written as 0 and skipped by decode(); it still counts towards the header's
  // length.
  put<std::uint16_t>(out, 0);
  put<float>(out, drive.timeLeftSeconds);
  put<std::uint32_t>(out, static_cast<std::uint32_t>(drive.samples.size()));
  for (const GhostPose& s : drive.samples) {
    for (float v : {s.position.x, s.position.y, s.position.z, s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w})
      put<float>(out, v);
  }
  // The checksum is computed before put() appends it, so it covers everything from the magic to
  // the last sample but not itself.
  put<std::uint32_t>(out, engine::crc32(out));
  return out;
}

std::optional<GhostDrive> GhostFile::decode(std::string_view bytes, int level, std::size_t maxSamples, std::string& error) {
  // Guarantees the header and checksum are there, which the unchecked reads below rely on.
  if (bytes.size() < kHeaderBytes + kChecksumBytes) return refuse(error, "too short for a drive (" + std::to_string(bytes.size()) + " bytes)");
  if (bytes.substr(0, kMagic.size()) != kMagic) return refuse(error, "not a drive file");
  if (bytes.size() > maxBytes(maxSamples)) return refuse(error, "larger than a drive of this level can be");
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
  // Checked ahead of the fields, so damage is reported as such and not as an odd level or star
  // count.
  if (Reader(bytes.substr(body.size())).take<std::uint32_t>() != engine::crc32(body))
    return refuse(error, "damaged (its checksum does not match)");
  Reader in(body.substr(kMagic.size()));
  const auto version = in.take<std::uint16_t>();
  if (version != kVersion) return refuse(error, "format version " + std::to_string(version) + " is not known");
  GhostDrive drive;
  drive.level = in.take<std::uint16_t>();
  drive.vehicle = in.take<std::uint16_t>();
  drive.sampleHz = in.take<std::uint16_t>();
  drive.stars = in.take<std::uint16_t>();
  in.take<std::uint16_t>();
  drive.timeLeftSeconds = in.take<float>();
  const std::uint32_t count = in.take<std::uint32_t>();
  // A file copied or renamed from another level has a valid checksum, and only this tells it
  // apart.
  if (drive.level != level) return refuse(error, "holds level " + std::to_string(drive.level));
  if (drive.vehicle < 1) return refuse(error, "names no vehicle");
  if (drive.sampleHz != GhostDrive::kSampleHz) return refuse(error, "sampled " + std::to_string(drive.sampleHz) + " times a second");
  if (drive.stars < 1 || drive.stars > kMostStars) return refuse(error, "holds " + std::to_string(drive.stars) + " stars");
  if (!std::isfinite(drive.timeLeftSeconds) || drive.timeLeftSeconds < 0.0f) return refuse(error, "holds no sound time left");
  // Bounding the count first keeps a bad number from sizing the multiplication below or the
  // resize.
  if (count == 0 || count > maxSamples) return refuse(error, "holds " + std::to_string(count) + " samples");
  // An exact match means the loop below can neither run past the body nor leave bytes unread.
  if (body.size() != kHeaderBytes + count * kSampleBytes) return refuse(error, "its length does not match its sample count");
  drive.samples.resize(count);
  for (GhostPose& s : drive.samples) {
    // Braces evaluate their items from left to right, so x, y and z come off in file order; call
    // arguments in parentheses would not promise that.
    s.position = {in.take<float>(), in.take<float>(), in.take<float>()};
    s.rotation.x = in.take<float>();
    s.rotation.y = in.take<float>();
    s.rotation.z = in.take<float>();
    s.rotation.w = in.take<float>();
    if (!sound(s.position) || !sound(s.rotation)) return refuse(error, "holds a pose that is no place or turn");
    // Takes out the small length error the tolerance let through, so blending starts from unit
    // rotations.
    s.rotation = glm::normalize(s.rotation);
  }
  return drive;
}

std::optional<GhostDrive> GhostFile::read(const std::filesystem::path& file, int level, std::size_t maxSamples) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // A level with no kept drive yet is normal, so it returns without a log line.
  if (ec == std::errc::no_such_file_or_directory) return std::nullopt;
  std::string error;
  std::optional<GhostDrive> drive;
  // Checked on the size alone, so an oversized file is never loaded. If the size could not be had,
  // the read below is tried and reports its own error.
  if (!ec && size > maxBytes(maxSamples)) {
    error = "larger than a drive of this level can be (" + std::to_string(size) + " bytes)";
  } else {
    const engine::FileReadResult got = engine::readWholeFile(file);
    // The file may have gone since its size was asked for; that too is no error.
    if (got.status == engine::FileReadStatus::Missing) return std::nullopt;
    if (got.status == engine::FileReadStatus::Read)
      drive = decode(got.bytes, level, maxSamples, error);
    else
      error = got.error;
  }
  if (!drive) engine::Log::shared().error("Ghost: refused " + file.string() + ": " + error);
  return drive;
}

bool GhostFile::write(const std::filesystem::path& file, const GhostDrive& drive, std::string& error) {
  std::error_code ec;
  // An existing folder sets no error, so this can run before each write.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  return engine::replaceFileDurably(file, encode(drive), error);
}
