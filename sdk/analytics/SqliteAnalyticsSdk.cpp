/*
 * Checks the game's events, appends them to a local SQLite store and answers dependency checks on
 * separate threads. The store is opened once, in the constructor; if that fails its pointer stays
 * null, events are skipped and checks report the storage as unavailable. One mutex guards the
 * store and the collection switch, the other the check threads and the stop flag. A check's
 * handler runs with neither held, so it can call back into the SDK.
 */
#include "sdk/analytics/SqliteAnalyticsSdk.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "platform/log/Log.h"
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

}  // namespace

SqliteAnalyticsSdk::SqliteAnalyticsSdk(AnalyticsSettings settings, Clock clock)
    : settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
  try {
    store_ = std::make_unique<AnalyticsEventStore>(settings_.databasePath);
  } catch (const SqliteError& error) {
    // The error ends here, so the game runs on without a store; no other method tries to open it
    // again.
    Log::shared().info(std::string(kLogPrefix) + "event store unavailable: " + error.what());
  }
}

SqliteAnalyticsSdk::~SqliteAnalyticsSdk() {
  {
    // The flag changes under the mutex the waiting checks use; otherwise a check could test it,
    // miss the change and then sleep through the notification.
    std::lock_guard lock(checksMutex_);
    stopping_ = true;
  }
  // The joins must run without the lock, because a woken check takes checksMutex_ again before it
  // can leave its wait.
  stopRequested_.notify_all();
  // No check starts once stopping_ is set, so the list no longer changes.
  for (std::thread& check : checks_) check.join();
}

void SqliteAnalyticsSdk::checkAndFixDependenciesAsync(DependencyCheckHandler onAnswer) {
  std::lock_guard lock(checksMutex_);
  if (stopping_) return;
  // Finished threads stay in the list until the destructor joins them. The new thread needs
  // checksMutex_ first, so it proceeds only after this call has let go of it.
  checks_.emplace_back([this, onAnswer = std::move(onAnswer)] { answerDependencyCheck(onAnswer); });
}

void SqliteAnalyticsSdk::answerDependencyCheck(const DependencyCheckHandler& onAnswer) {
  {
    std::unique_lock lock(checksMutex_);
    const auto latency = std::chrono::duration<double>(std::max(settings_.dependencyCheckLatencySeconds, 0.0));
    // The wait releases the mutex while it sleeps and returns the predicate's value: true means
    // the SDK is being destroyed and the check ends unanswered, false means the latency has
    // passed.
    if (stopRequested_.wait_for(lock, latency, [this] { return stopping_; })) return;
  }
  const DependencyStatus status = dependencyStatus();
  if (!onAnswer) return;
  // An exception must not escape a thread (that ends the process); report it.
  try {
    onAnswer(status);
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

bool SqliteAnalyticsSdk::isCollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collectionEnabled_;
}

bool SqliteAnalyticsSdk::isStorageOpen() const {
  std::lock_guard lock(mutex_);
  return store_ != nullptr;
}

void SqliteAnalyticsSdk::recordEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Held through the clock call and the append, so events are written one at a time. The clock
  // must therefore not call a method that takes this mutex.
  std::lock_guard lock(mutex_);
  // Comes before the checks, so an event logged while collection is off leaves no log line even if
  // it is malformed.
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
  }
}

}  // namespace engine
