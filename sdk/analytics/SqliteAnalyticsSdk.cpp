#include "sdk/analytics/SqliteAnalyticsSdk.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/log/Log.h"
#include "platform/store/DurableFile.h"
#include "sdk/sqlite/SqliteError.h"

namespace engine {

namespace {

constexpr const char* kLogPrefix = "Analytics SDK: ";
constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxParameters = 25;
constexpr std::size_t kMaxTextValueLength = 100;

// Compares with ASCII ranges, so the result does not depend on the locale and the bytes of
// accented letters in UTF-8 are refused.
bool isValidName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
         });
}

// Why the SDK refuses an event, or nothing when it keeps it.
std::optional<std::string> eventProblem(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!isValidName(name)) return "invalid event name '" + name + "'";
  if (parameters.size() > kMaxParameters) return "event " + name + " has more than 25 parameters";
  std::set<std::string> seen;
  for (const AnalyticsParameter& parameter : parameters) {
    if (!isValidName(parameter.name)) return "event " + name + " has an invalid parameter name '" + parameter.name + "'";
    // The second part of insert's result is false when the name is already in the set.
    if (!seen.insert(parameter.name).second) return "event " + name + " repeats parameter " + parameter.name;
    // get_if gives null when the value holds another type, so the length test here and the finite
    // test below each touch only their own kind.
    if (const auto* text = std::get_if<std::string>(&parameter.value); text && text->size() > kMaxTextValueLength) {
      return "event " + name + " has a text longer than 100 characters in " + parameter.name;
    }
    if (const auto* number = std::get_if<double>(&parameter.value); number && !std::isfinite(*number)) {
      return "event " + name + " has a number that is not finite in " + parameter.name;
    }
  }
  return std::nullopt;
}

std::int64_t microsecondsSinceEpoch(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

std::unique_ptr<AnalyticsEventStore> unavailable(const std::string& why) {
  Log::shared().info(std::string(kLogPrefix) + "event store unavailable: " + why);
  return nullptr;
}

// Moves a damaged event store, with the journal files SQLite keeps beside it,
// out of the way: nothing reads it as events or writes into it again, and it
// stays for a look at what went wrong.
std::optional<std::filesystem::path> setAside(const std::string& path, std::string& error) {
  const auto aside = moveAside(path, ".corrupt-", error);
  if (!aside) return aside;
  for (const char* companion : {"-wal", "-shm"}) {
    std::error_code ignored;  // most often there is none
    std::filesystem::rename(path + companion, aside->string() + companion, ignored);
  }
  return aside;
}

// The event store at `path`; a damaged one is set aside and a fresh one
// started in its place. Files it does not understand otherwise (another
// schema, other tables) are left as they are, and events go unrecorded.
std::unique_ptr<AnalyticsEventStore> openStore(const std::string& path) {
  try {
    return std::make_unique<AnalyticsEventStore>(path);
  } catch (const SqliteError& error) {
    if (!error.damagedFile()) return unavailable(error.what());
    std::string moveError;
    const auto aside = setAside(path, moveError);
    if (!aside) return unavailable(std::string(error.what()) + "; could not move it aside (" + moveError + ")");
    Log::shared().warning(std::string(kLogPrefix) + error.what() + "; kept it as " + aside->string() +
                          " and started a fresh event store");
  }
  try {
    return std::make_unique<AnalyticsEventStore>(path);
  } catch (const SqliteError& error) {
    return unavailable(error.what());
  }
}

}  // namespace

SqliteAnalyticsSdk::SqliteAnalyticsSdk(AnalyticsSettings settings, Clock clock)
    : settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
  store_ = openStore(settings_.databasePath);
}

#ifdef PARKING_NO_THREADS

SqliteAnalyticsSdk::~SqliteAnalyticsSdk() = default;

void SqliteAnalyticsSdk::checkAndFixDependenciesAsync(DependencyCheckHandler onAnswer) {
  std::lock_guard lock(checksMutex_);
  pending_.push_back({runSeconds_ + std::max(settings_.dependencyCheckLatencySeconds, 0.0), std::move(onAnswer)});
}

// A handler may ask again; a check it asks for that is due by now answers
// in this same call, as it would on a thread of its own.
void SqliteAnalyticsSdk::advance(double realDeltaSeconds) {
  std::unique_lock lock(checksMutex_);
  if (std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0.0) runSeconds_ += realDeltaSeconds;
  while (true) {
    const auto next = std::min_element(pending_.begin(), pending_.end(),
                                       [](const PendingCheck& a, const PendingCheck& b) { return a.dueSeconds < b.dueSeconds; });
    if (next == pending_.end() || next->dueSeconds > runSeconds_) return;
    const DependencyCheckHandler onAnswer = std::move(next->onAnswer);
    pending_.erase(next);
    lock.unlock();
    callHandler(onAnswer, dependencyStatus());
    lock.lock();
  }
}

#else

SqliteAnalyticsSdk::~SqliteAnalyticsSdk() {
  {
    std::lock_guard lock(checksMutex_);
    stopping_ = true;
  }
  clockMoved_.notify_all();
  // No check starts once stopping_ is set, so the list no longer changes.
  for (std::thread& check : checks_) check.join();
}

void SqliteAnalyticsSdk::checkAndFixDependenciesAsync(DependencyCheckHandler onAnswer) {
  std::lock_guard lock(checksMutex_);
  if (stopping_) return;
  const double due = runSeconds_ + std::max(settings_.dependencyCheckLatencySeconds, 0.0);
  pendingDue_.push_back(due);
  checks_.emplace_back([this, due, onAnswer = std::move(onAnswer)] { answerDependencyCheck(onAnswer, due); });
}

void SqliteAnalyticsSdk::advance(double realDeltaSeconds) {
  std::unique_lock lock(checksMutex_);
  if (std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0.0) runSeconds_ += realDeltaSeconds;
  clockMoved_.notify_all();
  clockMoved_.wait(lock, [this] {
    return stopping_ || std::none_of(pendingDue_.begin(), pendingDue_.end(), [this](double due) { return due <= runSeconds_; });
  });
}

void SqliteAnalyticsSdk::answerDependencyCheck(const DependencyCheckHandler& onAnswer, double dueSeconds) {
  {
    std::unique_lock lock(checksMutex_);
    clockMoved_.wait(lock, [&] { return stopping_ || runSeconds_ >= dueSeconds; });
    if (stopping_) return;
  }
  callHandler(onAnswer, dependencyStatus());
  {
    std::lock_guard lock(checksMutex_);
    pendingDue_.erase(std::find(pendingDue_.begin(), pendingDue_.end(), dueSeconds));
  }
  clockMoved_.notify_all();
}

#endif

// An exception must not escape a check's thread (that ends the process), nor
// the frame that answers it; it is reported.
void SqliteAnalyticsSdk::callHandler(const DependencyCheckHandler& onAnswer, DependencyStatus status) {
  try {
    if (onAnswer) onAnswer(status);
  } catch (const std::exception& error) {
    Log::shared().error(std::string(kLogPrefix) + "dependency check handler failed: " + error.what());
  } catch (...) {
    Log::shared().error(std::string(kLogPrefix) + "dependency check handler failed");
  }
}

DependencyStatus SqliteAnalyticsSdk::dependencyStatus() const {
  // A configured failure wins over the real state of the store, and reading it needs no lock
  // because settings_ is const.
  if (settings_.dependencyStatus != DependencyStatus::Available) return settings_.dependencyStatus;
  std::lock_guard lock(mutex_);
  return store_ ? DependencyStatus::Available : DependencyStatus::StorageUnavailable;
}

AnalyticsApp SqliteAnalyticsSdk::defaultApp() const { return {"default"}; }

void SqliteAnalyticsSdk::setAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collectionEnabled_ = enabled;
}

void SqliteAnalyticsSdk::setEventStoredHandler(StoredHandler onStored) {
  std::lock_guard lock(mutex_);
  onStored_ = std::move(onStored);
}

bool SqliteAnalyticsSdk::isCollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collectionEnabled_;
}

bool SqliteAnalyticsSdk::isStorageOpen() const {
  std::lock_guard lock(mutex_);
  return store_ != nullptr;
}

void SqliteAnalyticsSdk::recordEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  StoredHandler onStored;
  {
    std::lock_guard lock(mutex_);
    if (!collectionEnabled_) return;
    if (const auto problem = eventProblem(name, parameters)) {
      Log::shared().info(std::string(kLogPrefix) + "event dropped: " + *problem);
      return;
    }
    if (!store_) return;  // said once, when opening failed
    try {
      store_->append(microsecondsSinceEpoch(clock_()), name, parameters);
    } catch (const SqliteError& error) {
      Log::shared().info(std::string(kLogPrefix) + "event " + name + " not stored: " + error.what());
      return;
    }
    onStored = onStored_;
  }
  // Outside the lock: the handler may log an event of its own.
  if (onStored) onStored();
}

}  // namespace engine
