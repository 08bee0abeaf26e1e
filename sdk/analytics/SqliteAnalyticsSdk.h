#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#ifndef PARKING_NO_THREADS
#include <condition_variable>
#include <thread>
#endif

#include "sdk/analytics/AnalyticsEventStore.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AnalyticsSettings.h"

namespace engine {

// An analytics SDK that keeps its events in a local SQLite file
// (AnalyticsEventStore) instead of sending them.
//
// Events are kept only while collection is on, and only if they follow the
// SDK's naming rules: names of 1 to 40 letters, digits and underscores, at most
// 25 parameters with distinct names that follow the same rule, texts of at most 100
// characters, finite numbers. Anything else is dropped with a log line, as is an
// event that cannot be written. A store that cannot be opened makes the
// dependency check answer StorageUnavailable.
//
// Thread-safe. The dependency check answers once its latency has passed on
// the run's clock, which moves only by advance(): a run that simulates its
// frames faster or slower than real time meets the answer at the same frame.
// It answers on a thread of its own; in a build without threads
// (PARKING_NO_THREADS) inside advance(), on its caller's thread, due ones in
// due order. Destroying the SDK abandons checks that have not answered yet
// and waits for handlers that are running.
class SqliteAnalyticsSdk final : public AnalyticsSdk {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using StoredHandler = std::function<void()>;

  // `clock` stamps the events; the system clock when empty.
  explicit SqliteAnalyticsSdk(AnalyticsSettings settings, Clock clock = {});
  ~SqliteAnalyticsSdk() override;
  SqliteAnalyticsSdk(const SqliteAnalyticsSdk&) = delete;
  SqliteAnalyticsSdk& operator=(const SqliteAnalyticsSdk&) = delete;

  void checkAndFixDependenciesAsync(DependencyCheckHandler onAnswer) override;
  AnalyticsApp defaultApp() const override;
  void setAnalyticsCollectionEnabled(bool enabled) override;

  // Moves the run's clock on by `realDeltaSeconds` (a negative or non-finite
  // delta counts as 0) and returns once every check due by then has answered,
  // its handler done.
  void advance(double realDeltaSeconds);

  // Called after each event that reached the file, on the thread that
  // logged it (a browser build flushes its persistent storage then).
  void setEventStoredHandler(StoredHandler onStored);

  bool isCollectionEnabled() const;
  bool isStorageOpen() const;

 private:
  void recordEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
#ifndef PARKING_NO_THREADS
  void answerDependencyCheck(const DependencyCheckHandler& onAnswer, double dueSeconds);
#endif
  static void callHandler(const DependencyCheckHandler& onAnswer, DependencyStatus status);
  DependencyStatus dependencyStatus() const;

  const AnalyticsSettings settings_;
  const Clock clock_;

  mutable std::mutex mutex_;  // guards the three below
  std::unique_ptr<AnalyticsEventStore> store_;
  bool collectionEnabled_ = false;
  StoredHandler onStored_;

  std::mutex checksMutex_;  // guards the members below
  double runSeconds_ = 0.0;
#ifdef PARKING_NO_THREADS
  struct PendingCheck {
    double dueSeconds;
    DependencyCheckHandler onAnswer;
  };
  // In the order they were asked for.
  std::vector<PendingCheck> pending_;
#else
  bool stopping_ = false;
  // Wakes checks waiting for their time, and advance() waiting for them.
  std::condition_variable clockMoved_;
  // Checks whose answer is still to come or still running, by the time it is due.
  std::vector<double> pendingDue_;
  std::vector<std::thread> checks_;
#endif
};

}  // namespace engine
