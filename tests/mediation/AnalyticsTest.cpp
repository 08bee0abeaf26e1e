/*
 * Checks which events the Analytics calls store, and the start-up check that decides whether
 * collection is on. The first group switches collection on by hand, sends one moment through a
 * world and reads the stored events back; names the SDK refuses are looked for in the shared log
 * instead. The second group leaves the switch to FirebaseInit or the service, waits for the answer
 * to the dependency check, and then inspects the collection flag, the error lines and the app.
 * Settings for a failed or slow check are written before the component or service is added.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <variant>

#include "Assets/Scripts/ads/Analytics.h"
#include "Assets/Scripts/ads/FirebaseInit.h"
#include "tests/mediation/AdsFixture.h"

// Collection is switched on directly, so the events of each case are stored.
class AnalyticsTest : public AdsFixture {
 protected:
  // These cases add neither FirebaseInit nor the service, whose dependency check is what turns
  // collection on in the start-up cases further down.
  void SetUp() override { services().sqliteAnalytics().setAnalyticsCollectionEnabled(true); }
};

// One row of the table: send makes a single Analytics call on the world it is given, and eventName
// is the exact name that must be stored for it. The first field only labels the row in test titles
// and failure output.
struct EventNameCase {
  const char* name;
  // GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed
  // as raw bytes.
  friend void PrintTo(const EventNameCase& c, std::ostream* out) { *out << c.name; }
  std::function<void(engine::World&)> send;
  const char* eventName;
};

class AnalyticsEventNames : public AnalyticsTest, public ::testing::WithParamInterface<EventNameCase> {};

TEST_P(AnalyticsEventNames, EachMomentSendsItsNameWithoutParameters) {
  GetParam().send(world());
  const auto events = storedEvents();
  // Stops the test when nothing was stored, because the next lines index element 0.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, GetParam().eventName);
  EXPECT_TRUE(events[0].parameters.empty());
}

// The level calls put the number behind a fixed text, while LogEvent joins category, name and
// value with underscores, so an empty category and name with 3.0f leave two separators and the
// number: __3. Whole floats must come out without a decimal point or exponent, 250000.0f as
// 250000, since a dot would make the name one that the SDK drops.
INSTANTIATE_TEST_SUITE_P(
    Moments, AnalyticsEventNames,
    ::testing::Values(
        EventNameCase{"FirstLevelStarted", [](engine::World& w) { Analytics::LogLevelStart(w, 1); }, "level_start_career_Level_1"},
        EventNameCase{"LevelStarted", [](engine::World& w) { Analytics::LogLevelStart(w, 7); }, "level_start_career_Level_7"},
        EventNameCase{"LevelCompleted", [](engine::World& w) { Analytics::LogLevelComplete(w, 12); }, "level_complete_career_Level_12"},
        EventNameCase{"LastLevelCompleted", [](engine::World& w) { Analytics::LogLevelComplete(w, 60); },
                      "level_complete_career_Level_60"},
        EventNameCase{"LevelFailed", [](engine::World& w) { Analytics::LogLevelFail(w, 3); }, "level_fail_career_Level_3"},
        EventNameCase{"RewardGiven", [](engine::World& w) { Analytics::rewardGivenToUser(w, "GamePlay", 1); },
                      "RewardedVideoGiven_GamePlay_1"},
        EventNameCase{"RewardFailed", [](engine::World& w) { Analytics::rewardedVideoFailed(w, "Showroom", 2); },
                      "RewardedVideoFailed_Showroom_2"},
        EventNameCase{"WholeNumber", [](engine::World& w) { Analytics::LogEvent(w, "Cat", "Name", 10.0f); }, "Cat_Name_10"},
        EventNameCase{"Zero", [](engine::World& w) { Analytics::LogEvent(w, "Cat", "Name", 0.0f); }, "Cat_Name_0"},
        EventNameCase{"LargeWholeNumber", [](engine::World& w) { Analytics::LogEvent(w, "Cat", "Name", 250000.0f); }, "Cat_Name_250000"},
        EventNameCase{"EmptyCategoryAndName", [](engine::World& w) { Analytics::LogEvent(w, "", "", 3.0f); }, "__3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names with a fraction break the SDK's naming rules, so the SDK drops them
// and names them in its log line.
struct FractionCase {
  const char* name;
  friend void PrintTo(const FractionCase& c, std::ostream* out) { *out << c.name; }
  float value;
  // The refused name, expected between single quotes at the end of a log line and not in the
  // store.
  const char* eventName;
};

class LogEventFractions : public AnalyticsTest, public ::testing::WithParamInterface<FractionCase> {};

TEST_P(LogEventFractions, TheValueIsWrittenInItsShortestForm) {
  Analytics::LogEvent(world(), "Cat", "Name", GetParam().value);
  bool named = false;
  // Searches all lines, as others may be logged around the one wanted. Both quotes are part of the
  // match, so a longer name that merely contains this one does not count.
  for (const auto& line : engine::Log::shared().lines()) {
    named = named || line.text.ends_with("'" + std::string(GetParam().eventName) + "'");
  }
  EXPECT_TRUE(named) << GetParam().eventName;
  EXPECT_TRUE(storedEvents().empty());
}

// The -3.0f row has no fraction, but its minus sign breaks the naming rules too, which allow
// letters, digits and underscores. The 0.1f row shows that the value is formatted as a float:
// widened to double first, its shortest form would be 0.10000000149011612.
INSTANTIATE_TEST_SUITE_P(Values, LogEventFractions,
                         ::testing::Values(FractionCase{"Half", 2.5f, "Cat_Name_2.5"},
                                           FractionCase{"Tenth", 0.1f, "Cat_Name_0.1"},
                                           FractionCase{"Negative", -3.0f, "Cat_Name_-3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike LogLevelStart, which writes the level into the event name, Level_Up keeps one fixed name
// and carries the level as text: 4 becomes Level_4.
TEST_F(AnalyticsTest, LevelUpSendsTheSdkLevelStartEventWithItsLevelParameter) {
  Analytics::Level_Up(world(), 4);
  const auto events = storedEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_start");
  ASSERT_EQ(events[0].parameters.size(), 1u);
  EXPECT_EQ(events[0].parameters[0], engine::AnalyticsParameter::text("level", "Level_4"));
}

TEST_F(AnalyticsTest, InitializeAndGameOverSendNothing) {
  Analytics::initialize(true);
  Analytics::initialize(false);
  Analytics::GameOver();
  // Collection is on here, so an empty store means that nothing was sent, not that events were
  // dropped because of the switch.
  EXPECT_TRUE(storedEvents().empty());
}

TEST(AnalyticsWithoutSdks, EventsWithoutAnAnalyticsSdkGoNowhere) {
  // The log is shared by the tests of this program, so lines left by an earlier one would fail the
  // check below.
  engine::Log::shared().clear();
  engine::World world;
  Analytics::LogLevelStart(world, 1);
  EXPECT_TRUE(engine::Log::shared().lines().empty());
}

// ---- the start-up check --------------------------------------------------------

class AnalyticsStartUpCheckTest : public AdsFixture {
 protected:
  // The status name is appended to this to form the whole error line. Counting by the prefix alone
  // also catches an error that reports a different status.
  static constexpr const char* kErrorPrefix = "Could not resolve all Firebase dependencies: ";
};

TEST_F(AnalyticsStartUpCheckTest, AvailableDependenciesSwitchCollectionOnAndHandOverTheApp) {
  FirebaseInit& init = addComponent<FirebaseInit>("Firebase");
  EXPECT_FALSE(init.app.has_value());
  // The check answers later, so the app is still empty just after the component is added. The
  // assertion also guards the access through init.app that follows, which is undefined on an empty
  // optional.
  ASSERT_TRUE(waitFor([&] { return init.app.has_value(); }));
  EXPECT_EQ(init.app->name, services().analytics().defaultApp().name);
  EXPECT_TRUE(services().sqliteAnalytics().isCollectionEnabled());
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

struct FailedCheckCase {
  const char* name;
  friend void PrintTo(const FailedCheckCase& c, std::ostream* out) { *out << c.name; }
  engine::DependencyStatus status;
  bool fromService;  // the service's own check, else FirebaseInit's
};

class FailedDependencyCheck : public AnalyticsStartUpCheckTest,
                              public ::testing::WithParamInterface<FailedCheckCase> {};

TEST_P(FailedDependencyCheck, GivesOneErrorLineWithTheStatusAndLeavesCollectionOff) {
  settings.analytics.dependencyStatus = GetParam().status;
  if (GetParam().fromService) {
    addService();
  } else {
    addComponent<FirebaseInit>("Firebase");
  }
  const std::string line = kErrorPrefix + std::string(engine::dependencyStatusName(GetParam().status));
  ASSERT_TRUE(waitFor([&] { return logCount(line) > 0; }));
  // The extra second gives a repeated report time to appear. The two counts then show that the
  // line came once and that no other status was reported beside it.
  runFor(1.0);
  EXPECT_EQ(logCount(line), 1u);
  EXPECT_EQ(engine::Log::shared().countPrefix(kErrorPrefix), 1u);
  EXPECT_FALSE(services().sqliteAnalytics().isCollectionEnabled());
  // In the service case the test adds no FirebaseInit, so there is none to look up and
  // dereference.
  if (!GetParam().fromService) {
    EXPECT_FALSE(world().findObjectOfType<FirebaseInit>()->app.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, FailedDependencyCheck,
    ::testing::Values(FailedCheckCase{"PermissionDenied", engine::DependencyStatus::PermissionDenied, false},
                      FailedCheckCase{"UpdateRequired", engine::DependencyStatus::UpdateRequired, false},
                      FailedCheckCase{"ServiceDisabled", engine::DependencyStatus::Disabled, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsStartUpCheckTest, AnAnswerAfterTheComponentIsGoneIsHarmless) {
  // Delays the answer so that the component can be destroyed while the check is still running; a
  // callback that wrote to the component would then touch an object that is gone.
  settings.analytics.dependencyCheckLatencySeconds = 0.05;
  FirebaseInit& init = addComponent<FirebaseInit>("Firebase");
  world().step(kFrame);
  world().destroy(init.object());
  world().step(kFrame);
  // Waiting for the flag makes sure that the answer was handled before the test ends, and shows
  // that collection is switched on without the component.
  ASSERT_TRUE(waitFor([&] { return services().sqliteAnalytics().isCollectionEnabled(); }));
}
