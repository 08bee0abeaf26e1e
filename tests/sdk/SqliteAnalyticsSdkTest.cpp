/*
 * Tests the SQLite analytics SDK in two areas: the dependency check, which answers through a
 * handler once enough SDK time has passed, and the event store, which keeps valid events while
 * collection is on. Check tests set the latency and status, build the SDK, then advance it; where
 * the build has threads the handler runs on another thread, so shared locals are guarded by a
 * promise, a mutex or an atomic. Store tests log through the SDK and read the file back over a
 * separate connection. The last tests start from foreign, damaged or full storage and check that
 * neither the file's earlier contents nor the process is lost.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "AnalyticsFixture.h"
#include "sdk/analytics/AnalyticsEventStore.h"
#include "sdk/analytics/DependencyStatus.h"

namespace {

using engine::AnalyticsParameter;
using engine::DependencyStatus;
using engine::Log;

// The thread is recorded inside the handler, so a test can compare it with its own.
struct CheckAnswer {
  DependencyStatus status;
  std::thread::id thread;
};

class DependencyCheck : public AnalyticsFixture {
 protected:
  // Asks for a check, moves SDK time forward by exactly the configured latency and returns what
  // the handler received. The promise carries the answer over from whichever thread the handler
  // ran on.
  CheckAnswer checkAndWait() {
    std::promise<CheckAnswer> answered;
    auto answer = answered.get_future();
    sdk->checkAndFixDependenciesAsync([&](DependencyStatus status) {
      answered.set_value({status, std::this_thread::get_id()});
    });
    sdk->advance(settings.dependencyCheckLatencySeconds);
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    return answer.get();
  }
};

#ifdef PARKING_NO_THREADS
// Without threads the handler runs on the caller's thread, so tests compare against this constant
// and hold for both builds.
constexpr bool kAnswersOnItsOwnThread = false;
#else
constexpr bool kAnswersOnItsOwnThread = true;
#endif

TEST_F(DependencyCheck, AnswersWithTheConfiguredStatusOnItsOwnThreadWhereTheBuildHasThreads) {
  for (DependencyStatus configured :
       {DependencyStatus::Available, DependencyStatus::UpdateRequired, DependencyStatus::PermissionDenied}) {
    SCOPED_TRACE(std::string(engine::dependencyStatusName(configured)));
    settings.dependencyStatus = configured;
    // The settings are handed over at construction, so each status needs a new SDK.
    makeSdk();
    const CheckAnswer answer = checkAndWait();
    EXPECT_EQ(answer.status, configured);
    // Both sides are booleans: with threads the ids must differ, and without them they must be
    // equal.
    EXPECT_EQ(answer.thread != std::this_thread::get_id(), kAnswersOnItsOwnThread);
  }
}

// Every check due by an advance has answered when it returns, one that a
// handler asked for and that is due at once among them; without threads
// they answer in the order they were asked for.
TEST_F(DependencyCheck, EveryCheckDueAnswersWithinTheAdvanceThatMakesItDue) {
  settings.dependencyCheckLatencySeconds = 0.0;
  makeSdk();
  // With threads the handlers may add their notes at the same time, so the list is guarded.
  std::mutex answersMutex;
  std::vector<std::string> answers;
  const auto note = [&](std::string what) {
    std::lock_guard lock(answersMutex);
    answers.push_back(std::move(what));
  };
  sdk->checkAndFixDependenciesAsync([&](DependencyStatus) {
    note("first");
    // This check is asked for while the advance below is already answering others. Its latency is
    // 0, so it is due at once and has to answer within that same advance.
    sdk->checkAndFixDependenciesAsync([&](DependencyStatus) { note("asked by a handler"); });
  });
  sdk->checkAndFixDependenciesAsync([&](DependencyStatus) { note("second"); });
  sdk->advance(0.0);
  std::lock_guard lock(answersMutex);
  // All three must be there as soon as advance returns; nothing here waits for them.
  ASSERT_EQ(answers.size(), 3u);
  // With threads only the number of answers is fixed, since the handlers may finish in any order.
  // Without them the nested check comes last, because it was asked for after "second".
  if (!kAnswersOnItsOwnThread) {
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second", "asked by a handler"}));
  }
}

#ifndef PARKING_NO_THREADS
TEST_F(DependencyCheck, ItsHandlerMaySwitchCollectionOnAndLogWhileTheMainThreadLogs) {
  settings.dependencyCheckLatencySeconds = 0.0;  // due at once: answers while the main thread logs
  makeSdk();
  constexpr int kEventsPerThread = 200;
  std::promise<void> done;
  sdk->checkAndFixDependenciesAsync([&](DependencyStatus status) {
    // Collection is switched on from the check's thread, and the main thread finds out through
    // isCollectionEnabled().
    if (status == DependencyStatus::Available) sdk->setAnalyticsCollectionEnabled(true);
    for (int i = 0; i < kEventsPerThread; ++i) sdk->logEvent("from_check", "i", static_cast<double>(i));
    Log::shared().info("check handled");
    // Set last, so when the main thread sees the future ready, all of the handler's events and its
    // log line are done.
    done.set_value();
  });
  auto finished = done.get_future();
  int mainEvents = 0;
  while (finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    // Events logged before collection is on would be dropped and spoil the count, so the main
    // thread logs only after it sees the switch.
    if (sdk->isCollectionEnabled() && mainEvents < kEventsPerThread) {
      sdk->logEvent("from_main");
      ++mainEvents;
    }
  }
  // The handler may finish before the main thread has logged its share. The rest is logged here,
  // so the total is 200 on each run.
  for (; mainEvents < kEventsPerThread; ++mainEvents) sdk->logEvent("from_main");

  const auto names = storedNames();
  // Only totals are compared, as the order in which the two threads' events mix is not fixed.
  EXPECT_EQ(std::count(names.begin(), names.end(), "from_check"), kEventsPerThread);
  EXPECT_EQ(std::count(names.begin(), names.end(), "from_main"), kEventsPerThread);
  EXPECT_TRUE(Log::shared().contains("check handled"));
}
#endif

TEST_F(DependencyCheck, DestroyingTheSdkAbandonsAPendingCheckWithoutWaitingForIt) {
  // Far longer than the 5 seconds allowed below, and SDK time is never advanced, so a destructor
  // that waited for the check would fail the test.
  settings.dependencyCheckLatencySeconds = 30.0;
  makeSdk();
  std::atomic<bool> answered = false;
  sdk->checkAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
  const auto start = std::chrono::steady_clock::now();
  sdk.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Checked after the reset: an abandoned check must not call its handler, which refers to a local
  // of this test.
  EXPECT_FALSE(answered);
}

TEST_F(DependencyCheck, AHandlerThatThrowsIsReportedWithoutEndingTheProcess) {
  makeSdk();
  std::promise<void> thrown;
  sdk->checkAndFixDependenciesAsync([&](DependencyStatus) {
    // Set before the throw, so the wait below proves only that the handler started. The log line
    // is written later, which is why it is counted after the reset.
    thrown.set_value();
    throw std::runtime_error("handler bug");
  });
  // One second is well past the fixture's latency of 0.01, so the check is due.
  sdk->advance(1.0);
  thrown.get_future().wait();
  sdk.reset();  // joins the check's thread
  EXPECT_EQ(Log::shared().count("Analytics SDK: dependency check handler failed: handler bug"), 1u);
}

TEST(DependencyStatusNames, EveryStatusReadsBackFromItsName) {
  for (DependencyStatus status :
       {DependencyStatus::Available, DependencyStatus::StorageUnavailable, DependencyStatus::UpdateRequired,
        DependencyStatus::Updating, DependencyStatus::Disabled, DependencyStatus::PermissionDenied,
        DependencyStatus::Other}) {
    EXPECT_EQ(engine::dependencyStatusFromName(engine::dependencyStatusName(status)), status);
  }
  EXPECT_EQ(engine::dependencyStatusName(DependencyStatus::UpdateRequired), "UpdateRequired");
  // Names are matched by case: "Available" is a status and "available" is not.
  EXPECT_FALSE(engine::dependencyStatusFromName("available"));
}

using EventStore = AnalyticsFixture;

TEST_F(EventStore, EventsAreKeptOnlyWhileCollectionIsOn) {
  makeSdk();
  EXPECT_FALSE(sdk->isCollectionEnabled()) << "collection starts off";
  sdk->logEvent("before");
  sdk->setAnalyticsCollectionEnabled(true);
  sdk->logEvent("while_on");
  sdk->setAnalyticsCollectionEnabled(false);
  sdk->logEvent("while_off");
  // Switching back on records new events only; "while_off" does not appear later, so events are
  // dropped and not held back.
  sdk->setAnalyticsCollectionEnabled(true);
  sdk->logEvent("on_again");
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"while_on", "on_again"}));
}

// The handler tells a browser build to flush its storage: after every event
// in the file, and never for one that was not written.
TEST_F(EventStore, TheStoredHandlerRunsOnceForEachEventThatReachedTheFile) {
  makeSdk();
  std::vector<std::size_t> storedWhenCalled;
  // The handler counts the events through a second connection, which sees only committed data. The
  // sizes 1 and 2 therefore show that each event was in the file before its call.
  sdk->setEventStoredHandler([&] { storedWhenCalled.push_back(storedNames().size()); });
  sdk->logEvent("while_off");
  sdk->setAnalyticsCollectionEnabled(true);
  sdk->logEvent("kept");
  // The space breaks the naming rules, so the event is dropped and the handler stays silent even
  // though collection is on.
  sdk->logEvent("not valid");
  sdk->logEvent("kept_too");
  EXPECT_EQ(storedWhenCalled, (std::vector<std::size_t>{1, 2}));
}

TEST_F(EventStore, EachFormOfLogEventKeepsItsParametersInOrderWithTheirKinds) {
  makeSdk();
  sdk->setAnalyticsCollectionEnabled(true);
  sdk->logEvent("level_complete_career_Level_12");
  sdk->logEvent(std::string(engine::AnalyticsSdk::kLevelStartEvent), std::string(engine::AnalyticsSdk::kLevelParameter),
                "Level_7");
  sdk->logEvent("score", "points", 12.5);
  const std::vector<AnalyticsParameter> impression{
      AnalyticsParameter::text("ad_platform", "Mediation"), AnalyticsParameter::text("ad_source", "Network A"),
      AnalyticsParameter::text("ad_unit_name", "unit-1"),   AnalyticsParameter::text("ad_format", "BANNER"),
      AnalyticsParameter::number("value", 0.000123456789),  AnalyticsParameter::text("currency", "USD")};
  sdk->logEvent("ad_impression", impression);

  const auto events = storedEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "level_complete_career_Level_12");
  EXPECT_TRUE(events[0].parameters.empty());
  EXPECT_EQ(events[1].name, "level_start");
  EXPECT_EQ(events[1].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter::text("level", "Level_7")});
  EXPECT_EQ(events[2].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter::number("points", 12.5)});
  // The comparison is exact, so 0.000123456789 must come back as the same double, with no rounding
  // through text.
  EXPECT_EQ(events[3].parameters, impression) << "numbers keep full double precision";
  for (const auto& event : events) EXPECT_EQ(event.timestampMicroseconds, kClockMicroseconds);
}

TEST_F(EventStore, EventsBreakingTheNamingRulesAreDroppedWithALogLine) {
  struct Case {
    const char* label;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  std::vector<AnalyticsParameter> tooMany;
  // One more than the limit of 25. The names p0 to p25 are valid and distinct, so only their
  // number is wrong.
  for (int i = 0; i < 26; ++i) tooMany.push_back(AnalyticsParameter::number("p" + std::to_string(i), i));
  // Each case breaks one rule and keeps the others, so a dropped event points to the rule named by
  // its label.
  const Case cases[] = {
      {"empty name", "", {}},
      {"name of 41 characters", std::string(41, 'a'), {}},
      {"dot in the name", "RewardedVideoGiven_GamePlay_1.5", {}},
      {"space in the name", "level start", {}},
      {"26 parameters", "many", tooMany},
      {"repeated parameter", "twice", {AnalyticsParameter::number("value", 1), AnalyticsParameter::number("value", 2)}},
      {"bad parameter name", "event", {AnalyticsParameter::text("ad-format", "x")}},
      {"text of 101 characters", "event", {AnalyticsParameter::text("t", std::string(101, 'x'))}},
      {"number not finite", "event", {AnalyticsParameter::number("value", std::numeric_limits<double>::quiet_NaN())}},
  };
  makeSdk();
  sdk->setAnalyticsCollectionEnabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Cleared for each case, so the count of 1 belongs to this event alone and a second line for
    // the same fault would show.
    Log::shared().clear();
    sdk->logEvent(c.name, c.parameters);
    EXPECT_EQ(Log::shared().countPrefix("Analytics SDK: event dropped: "), 1u);
  }
  EXPECT_TRUE(storedEvents().empty());

  // The limits themselves are allowed.
  std::vector<AnalyticsParameter> most;
  // All limits are met at once: 25 parameters with texts of 100 characters, in an event whose name
  // has 40.
  for (int i = 0; i < 25; ++i) most.push_back(AnalyticsParameter::text("p" + std::to_string(i), std::string(100, 'x')));
  sdk->logEvent(std::string(40, 'a'), most);
  // Underscores may lead a name, and no letter is required.
  sdk->logEvent("__1");
  EXPECT_EQ(storedNames(), (std::vector<std::string>{std::string(40, 'a'), "__1"}));
}

TEST_F(EventStore, EventsOfEarlierRunsStayInTheFile) {
  makeSdk();
  sdk->setAnalyticsCollectionEnabled(true);
  sdk->logEvent("first_run");
  makeSdk();
  // Collection is off again in the second SDK, since the switch is not carried over from the first
  // run.
  sdk->setAnalyticsCollectionEnabled(true);
  sdk->logEvent("second_run");
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"first_run", "second_run"}));
}

TEST_F(EventStore, MissingFoldersOfThePathAreCreated) {
  settings.databasePath = (dir() / "saves" / "analytics" / "events.db").string();
  makeSdk();
  EXPECT_TRUE(sdk->isStorageOpen());
  EXPECT_TRUE(std::filesystem::exists(settings.databasePath));
}

TEST_F(EventStore, AFileThatIsNotAnEventStoreIsNeverWrittenTo) {
  {
    engine::SqliteDatabase other(settings.databasePath, engine::SqliteDatabase::Access::ReadWriteCreate);
    other.execute("CREATE TABLE scores (value INTEGER); INSERT INTO scores VALUES (42);");
  }
  // Taken after the block above has closed its connection, so the file is complete.
  const std::string before = readFile(settings.databasePath);
  makeSdk();
  EXPECT_FALSE(sdk->isStorageOpen());
  sdk->setAnalyticsCollectionEnabled(true);
  sdk->logEvent("level_start_career_Level_1");
  // Closed before the file is compared, so a write made only on closing would be caught too.
  sdk.reset();
  EXPECT_EQ(readFile(settings.databasePath), before);
  // readFile gives an empty string for a file it cannot open, and two empty strings would make the
  // comparison above pass without proof.
  EXPECT_FALSE(before.empty());
  EXPECT_FALSE(std::filesystem::exists(settings.databasePath + ".corrupt-1")) << "a sound database is not set aside";
}

// A text file, and an event store whose header was overwritten: both read as
// "file is not a database".
struct DamagedFile {
  const char* name;
  // A plain function pointer, which the lambdas below convert to because they capture nothing.
  void (*spoil)(const std::string& path);
};

class DamagedEventStore : public AnalyticsFixture, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedEventStore, IsKeptAsideWhileAFreshOneRecordsTheEvents) {
  // The damage is done before the SDK exists, so it is met when the store is opened.
  GetParam().spoil(settings.databasePath);
  const std::string damaged = readFile(settings.databasePath);
  makeSdk();
  ASSERT_TRUE(sdk->isStorageOpen());
  sdk->setAnalyticsCollectionEnabled(true);
  sdk->logEvent("level_start_career_Level_1");
  EXPECT_EQ(storedNames(), std::vector<std::string>{"level_start_career_Level_1"});
  const std::string aside = settings.databasePath + ".corrupt-1";
  // The bytes must match exactly: the old file is moved aside, not repaired or cut short.
  EXPECT_EQ(readFile(aside), damaged);
  ASSERT_EQ(Log::shared().warningCount(), 1u);
  // SetUp cleared the log, so the first line is the one written on opening. It has to name the new
  // path, or nobody could find the old data.
  EXPECT_NE(Log::shared().lines().front().text.find("kept it as " + aside), std::string::npos)
      << Log::shared().lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedEventStore,
    ::testing::Values(DamagedFile{"Text", [](const std::string& path) { std::ofstream(path) << "these are not events\n"; }},
                      DamagedFile{"OverwrittenHeader",
                                  [](const std::string& path) {
                                    { engine::AnalyticsEventStore store(path); }
                                    // Opening with both in and out keeps the existing contents, so
                                    // the pages behind the header survive and only its start
                                    // changes.
                                    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
                                    // An SQLite file begins with a fixed string of 16 bytes, and
                                    // these 16 characters replace exactly that.
                                    file.write("not a database!!", 16);
                                  }}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

}  // namespace

// A disk that fills up under the event store: the process may not grow a
// file past a few kilobytes (RLIMIT_FSIZE, SIGXFSZ ignored), so SQLite's
// writes fail as on a full disk. Run in a child so the limit ends with it.
TEST_F(EventStore, AFullDiskDropsEventsWithALogLineAndNeverEndsTheProcess) {
  engine::SqliteAnalyticsSdk& analytics = makeSdk();
  analytics.setAnalyticsCollectionEnabled(true);
  // Stored before the limit applies, so the parent has at least this event to find at the end.
  analytics.logEvent("level_start");
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is the current size plus 8192 bytes, so some events may still fit before writes
    // start to fail.
    const rlimit limit{static_cast<rlim_t>(std::filesystem::file_size(settings.databasePath)) + 8192,
                       static_cast<rlim_t>(std::filesystem::file_size(settings.databasePath)) + 8192};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The texts alone come to 2000 × 90 = 180000 bytes, far past the 8192 left, so the last events
    // must fail. The child leaves through _exit with 0 if its last log line says "not stored" and
    // 3 if not, which skips the destructors and the test runner's own ending.
    for (int i = 0; i < 2000; ++i)
      analytics.logEvent("ad_impression", "ad_unit_name", std::string(90, 'x'));
    ::_exit(engine::Log::shared().lines().back().text.find("not stored") != std::string::npos ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // WIFEXITED is false when a signal ended the child, and the exit code means something only after
  // a normal exit.
  ASSERT_TRUE(WIFEXITED(status)) << "the process ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the last events were not reported as not stored";
  EXPECT_FALSE(storedEvents().empty()) << "events stored before the disk filled are kept";
}
