#include "platform/store/Store.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/store/DurableFile.h"

namespace engine {

namespace {

// A store file as found on the disk.
struct FoundFile {
  enum class State { Missing, Whole, Bad };
  State state = State::Missing;
  std::string bytes;    // when Whole
  StoreValues values;   // when Whole
  std::string problem;  // when Bad
};

FoundFile inspect(const std::filesystem::path& file) {
  FileReadResult read = readWholeFile(file);
  if (read.status == FileReadStatus::Missing) return {};
  if (read.status == FileReadStatus::Failed) return {FoundFile::State::Bad, {}, {}, read.error};
  StoreDecodeResult decoded = decodeStoreText(read.bytes);
  if (!decoded.values) return {FoundFile::State::Bad, {}, {}, decoded.problem};
  return {FoundFile::State::Whole, std::move(read.bytes), std::move(*decoded.values), {}};
}

struct SetAside {
  bool moved = false;
  std::string description;
};

// Moves a bad file out of the way, so nothing reads it as a store or writes
// over it, and keeps it for a look at what went wrong.
SetAside setAside(const std::filesystem::path& file, const std::string& problem) {
  std::string error;
  const auto aside = moveAside(file, ".corrupt-", error);
  std::string description = file.string() + " is unusable (" + problem + "); ";
  description += aside ? "kept it as " + aside->string() : "could not move it aside (" + error + ")";
  return {aside.has_value(), std::move(description)};
}

// The file a chain of symbolic links ends at: a store reached through a link
// is saved where the link points, so the link stays a link (a player may
// keep the file elsewhere on purpose). A loop of links ends after a few hops
// at one of them, which then fails to read and is set aside like any bad file.
std::filesystem::path throughLinks(std::filesystem::path file) {
  constexpr int kMostHops = 40;
  std::error_code ec;
  for (int hop = 0; hop < kMostHops && std::filesystem::is_symlink(file, ec); ++hop) {
    const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    if (ec) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

}  // namespace

Store::Store(std::filesystem::path file) : file_(throughLinks(file)) {
  if (file_ != file) Log::shared().info("Store: " + file.string() + " is a link; the progress is kept in " + file_.string());
  load();
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int Store::getInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

void Store::setInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void Store::deleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
}

void Store::deleteAll() { values_.clear(); }

const std::filesystem::path& Store::path() const { return file_; }

std::filesystem::path Store::backupPath() const {
  std::filesystem::path backup = file_;
  backup += ".bak";
  return backup;
}

void Store::load() {
  FoundFile found = inspect(file_);
  if (found.state == FoundFile::State::Whole) {
    values_ = std::move(found.values);
    return;
  }
  FoundFile backup = inspect(backupPath());
  const bool fileMissing = found.state == FoundFile::State::Missing;
  if (fileMissing && backup.state == FoundFile::State::Missing) return;  // a first start

  // The file is missing while a backup exists when a load set a bad file
  // aside and no save followed yet; that backup is still the latest progress.
  std::string line = "Store: ";
  line += fileMissing ? file_.string() + " is missing" : setAside(file_, found.problem).description;
  switch (backup.state) {
    case FoundFile::State::Whole:
      values_ = std::move(backup.values);
      line += "; recovered from " + backupPath().string();
      break;
    case FoundFile::State::Missing:
      line += "; no backup, starting empty";
      break;
    case FoundFile::State::Bad:
      line += "; its backup " + setAside(backupPath(), backup.problem).description + "; starting empty";
      break;
  }
  if (fileMissing && backup.state == FoundFile::State::Whole) {
    Log::shared().info(line);
  } else {
    Log::shared().error(line);
  }
}

bool Store::save() {
  if (inMemoryOnly_) return false;
  const FoundFile current = inspect(file_);
  std::string error;
  if (current.state == FoundFile::State::Bad) {
    // The file went bad after the load; keep it for a look, never write over it.
    const SetAside aside = setAside(file_, current.problem);
    Log::shared().error("Store: " + aside.description);
    if (!aside.moved) return failSave("an unusable file is in the way");
  } else if (current.state == FoundFile::State::Whole) {
    backUp(current.bytes);
  }
  if (!replaceFileDurably(file_, encodeStoreText(values_), error)) return failSave(error);
  if (onSaved_) onSaved_();
  return true;
}

// The backup only guards against a store file that goes bad later; the save
// of the progress itself matters more, so a backup that cannot be written
// (its name taken by a folder, say) costs only the backup. The line is
// written once until a backup works again, not at every save.
void Store::backUp(const std::string& bytes) {
  std::string error;
  const bool backedUp = replaceFileDurably(backupPath(), bytes, error);
  if (!backedUp && !backupFailing_) Log::shared().error("Store: cannot back up " + file_.string() + ", saving without a backup: " + error);
  backupFailing_ = !backedUp;
}

bool Store::failSave(const std::string& reason) const {
  Log::shared().error("Store: cannot save " + file_.string() + ": " + reason);
  return false;
}

}  // namespace engine
