/*
 * Checks what a full-screen ad does between being shown and being closed in the simulated
 * mediation SDK. The first suite repeats each test for the full-screen formats, and the second
 * plays a rewarded ad at several frame times. Closing frees the screen inside the call, but its
 * event comes from the next update(), so the tests advance the SDK before they read the recorded
 * events. Comparing whole event lists also proves that nothing extra was raised.
 */
#include <gtest/gtest.h>

#include "AdMediationFixture.h"

namespace {

using engine::AdErrorCode;
using engine::AdEventKind;
using engine::AdFormat;

using FullScreenShow = FullScreenAdTest;

TEST_P(FullScreenShow, StaysOnScreenUntilClosedWithDisplayedRevenueThenHidden) {
  startedSdk();
  loadReady();
  show();
  EXPECT_FALSE(isReady()) << "a loaded ad is shown once";
  ASSERT_TRUE(sdk->shownFullScreenAd());
  EXPECT_EQ(sdk->shownFullScreenAd()->format, GetParam().format);
  EXPECT_EQ(sdk->shownFullScreenAd()->adUnitId, kUnit);

  // Shorter than a rewarded ad's duration, so no format grants anything here.
  run(kRewardedDuration / 2);
  EXPECT_TRUE(sdk->shownFullScreenAd()) << "only the player closes it";
  EXPECT_EQ(eventNames(), (std::vector<std::string>{name("Displayed"), name("RevenuePaid")}));

  // The return value tells whether an ad was there to close: true here, and false for the second
  // call below, when the screen is already empty.
  EXPECT_TRUE(sdk->closeShownAd());
  EXPECT_FALSE(sdk->shownFullScreenAd());
  EXPECT_EQ(events.size(), 2u) << "the close is raised on the next frame";
  sdk->update(0.0);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{name("Displayed"), name("RevenuePaid"), name("Hidden")}));
  EXPECT_EQ(events[2].adUnitId, kUnit);
  EXPECT_FALSE(sdk->closeShownAd());
}

TEST_P(FullScreenShow, ShowFailuresRaiseDisplayFailedAndShowNothing) {
  struct Case {
    const char* label;
    double displayFailureRate;
    bool loaded;
    AdErrorCode expected;
  };
  // The two cases fail at different points: the first has no ad to show, while the second has a
  // loaded ad that a failure rate of 1.0 stops from rendering. Both must end in the same single
  // event and differ in the error code.
  for (const Case& c : {Case{"nothing loaded", 0.0, false, AdErrorCode::AdNotReady},
                        Case{"rendering fails", 1.0, true, AdErrorCode::DisplayFailed}}) {
    SCOPED_TRACE(c.label);
    settings.displayFailureRate = c.displayFailureRate;
    // The recorded events outlive a pass of the loop, so the first case's failure must go before
    // the second case compares the whole list.
    events.clear();
    startedSdk();
    if (c.loaded) loadReady();
    show();
    sdk->update(0.0);
    EXPECT_FALSE(sdk->shownFullScreenAd());
    ASSERT_EQ(eventNames(), std::vector<std::string>{name("DisplayFailed")});
    EXPECT_EQ(events[0].error.code, c.expected);
    EXPECT_FALSE(events[0].error.message.empty());
    EXPECT_FALSE(isReady()) << "a failed show uses up the loaded ad";
  }
}

TEST_P(FullScreenShow, ASecondFullScreenAdCannotCoverTheFirst) {
  startedSdk();
  loadReady("first");
  loadReady("second");
  show("first");
  show("second");
  // A zero-length frame moves no time but still delivers the events waiting from the two calls.
  sdk->update(0.0);
  EXPECT_EQ(sdk->shownFullScreenAd()->adUnitId, "first");
  const auto failed = eventsOf(AdEventKind::DisplayFailed);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].adUnitId, "second");
  EXPECT_EQ(failed[0].error.code, AdErrorCode::FullScreenAdAlreadyShowing);
  EXPECT_TRUE(isReady("second")) << "the refused ad can still be shown later";
}

// The load requested inside the Hidden handler takes its full latency from that moment. It is
// therefore not ready after the frame that raised the event, but it is after a further
// kLoadLatency.
TEST_P(FullScreenShow, HandlersMayRequestTheNextAdFromTheCloseEvent) {
  startedSdk();
  sdk->subscribe(GetParam().format, AdEventKind::Hidden, [this](const engine::AdEvent& event) { load(event.adUnitId); });
  loadReady();
  show();
  sdk->closeShownAd();
  sdk->update(0.0);
  EXPECT_FALSE(isReady());
  sdk->update(kLoadLatency);
  EXPECT_TRUE(isReady());
  EXPECT_EQ(eventNames().back(), name("Loaded"));
}

// Each failure makes the handler call show() again, which fails again. The new failure has to wait
// for the next frame, because delivering it within the same update() would keep that call looping
// forever. The totals after the three frames are thus 1, 2 and 3.
TEST_P(FullScreenShow, AHandlerThatRetriesAFailedShowGetsOneAnswerPerFrame) {
  startedSdk();
  sdk->subscribe(GetParam().format, AdEventKind::DisplayFailed, [this](const engine::AdEvent&) { show(); });
  show();
  for (int frame = 1; frame <= 3; ++frame) {
    sdk->update(0.0);
    EXPECT_EQ(eventsOf(AdEventKind::DisplayFailed).size(), static_cast<std::size_t>(frame));
  }
}

INSTANTIATE_TEST_SUITE_P(EachFormat, FullScreenShow, ::testing::ValuesIn(kFullScreenFormats), fullScreenFormatName);

// The test parameter is the frame time in seconds, so the reward timing is checked with small
// steps as well as with large ones.
class RewardedAd : public AdMediationFixture, public ::testing::WithParamInterface<double> {
 protected:
  void showLoadedRewarded() {
    startedSdk();
    sdk->loadRewarded(kUnit);
    sdk->update(kLoadLatency);
    // Drops the events of start-up and loading, so that the lists compared later begin with
    // Displayed.
    events.clear();
    sdk->showRewarded(kUnit);
  }
};

TEST_P(RewardedAd, GrantsItsRewardOnlyWhenWatchedToTheEnd) {
  const double frame = GetParam();
  showLoadedRewarded();
  // Stops one frame short of the end, the last moment at which no reward may be granted yet. The
  // watched and remaining times must then add up to the full duration.
  run(kRewardedDuration - frame, frame);
  EXPECT_TRUE(eventsOf(AdEventKind::RewardReceived).empty());
  EXPECT_NEAR(sdk->shownFullScreenAd()->secondsWatched, kRewardedDuration - frame, 1e-6);
  EXPECT_NEAR(sdk->shownFullScreenAd()->secondsUntilReward, frame, 1e-6);

  // The second frame takes the ad clearly past its end even if the summed frame times, such as
  // many steps of 1/60, fall slightly short of it after one.
  run(2 * frame, frame);
  const auto rewards = eventsOf(AdEventKind::RewardReceived);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].adUnitId, kUnit);
  EXPECT_EQ(rewards[0].reward.label, "coins");
  EXPECT_EQ(rewards[0].reward.amount, 5);
  EXPECT_TRUE(sdk->shownFullScreenAd()->rewardGranted);
  EXPECT_EQ(sdk->shownFullScreenAd()->secondsUntilReward, 0.0);

  // Keeps the ad open for another full duration after the grant. The final list still holds one
  // RewardReceived, so a longer watch does not earn a second reward.
  run(kRewardedDuration, frame);
  sdk->closeShownAd();
  sdk->update(frame);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"Rewarded Displayed", "Rewarded RevenuePaid",
                                                     "Rewarded RewardReceived", "Rewarded Hidden"}));
}

TEST_P(RewardedAd, ClosedBeforeTheEndGrantsNothing) {
  const double frame = GetParam();
  showLoadedRewarded();
  run(kRewardedDuration - frame, frame);
  sdk->closeShownAd();
  // Runs far beyond the moment the reward was due, so a grant left pending by the close would show
  // up in the list.
  run(2 * kRewardedDuration, frame);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"Rewarded Displayed", "Rewarded RevenuePaid", "Rewarded Hidden"}));
}

// Frame times of a fast frame, a slow one, and a single long stall.
INSTANTIATE_TEST_SUITE_P(FrameTimes, RewardedAd, ::testing::Values(1.0 / 60.0, 0.25, 2.5), [](const auto& info) {
  // A test name may not contain a decimal point, so the frame time is rounded to whole
  // milliseconds: 1/60 s is 16.67 ms and gives "FramesOf17ms", and 0.25 s gives "FramesOf250ms".
  return "FramesOf" + std::to_string(std::lround(info.param * 1000.0)) + "ms";
});

}  // namespace
