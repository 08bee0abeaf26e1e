/*
 * Checks which of the two rewarded callbacks runs, when and how often. Each request passes a
 * labelled pair that appends to one list, so the entries tell which request was answered, with
 * what outcome and in what order. The tests let the ad run up to or past its reward time and close
 * it through the mediation SDK, after which the next ad is requested. Display and reward faults
 * are set before the service starts.
 */
#include <string>
#include <vector>

#include "tests/mediation/AdsFixture.h"

// Records which callbacks ran, in order, with what the log held at that moment.
class RewardedAdTest : public AdsFixture {
 protected:
  void startService() {
    service = &addService();
    ASSERT_TRUE(runUntil([&] { return mediation().isRewardedReady("med-rewarded"); }, 10.0));
  }

  // The label is captured by value because the callbacks outlive this call: success comes only
  // once the ad has been watched. A request that fails for want of an ad has already run its
  // callback when this returns.
  void show(const std::string& label) {
    service->ShowRewarded([this, label] { calls.push_back(label + " success"); },
                          [this, label] {
                            calls.push_back(label + " fail");
                            // Reads the log from inside the callback, because afterwards the line
                            // is there whichever of the two came first.
                            notReadyLoggedBeforeFail = logCount("Rewarded Ad Not Ready...") > 0;
                          });
  }

  MediationSdk* service = nullptr;
  std::vector<std::string> calls;
  bool notReadyLoggedBeforeFail = false;
};

TEST_F(RewardedAdTest, NothingReadyRunsTheFailureCallbackBeforeReturningAndBeforeTheLogLine) {
  service = &addService();  // not started yet: nothing can be ready
  show("first");
  EXPECT_EQ(calls, std::vector<std::string>{"first fail"});
  EXPECT_FALSE(notReadyLoggedBeforeFail);
  EXPECT_EQ(logCount("Rewarded Ad Not Ready..."), 1u);
  EXPECT_EQ(logCount("Rewarded Ad Shown..."), 0u);
}

TEST_F(RewardedAdTest, AnAdWatchedToTheEndRunsOnlyTheSuccessCallbackThenTheNotification) {
  startService();
  // Writes into the same list as the callbacks, so its place behind the success entry is checked
  // as well.
  MediationSdk::OnRewardedVideoCompletedEvent(world()).push_back([this] { calls.push_back("completed event"); });
  show("first");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(logCount("Rewarded Ad Shown..."), 1u);
  // Ends half a second before the reward is due; the next run ends half a second after it, so both
  // entries must appear in between.
  runFor(kRewardedSeconds - 0.5);
  EXPECT_TRUE(calls.empty()) << "the reward is not granted yet";
  runFor(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first success", "completed event"}));
  ASSERT_TRUE(mediation().closeShownAd());
  runFor(kLoadSeconds + 0.2);
  // Closing an ad that has paid must neither pay again nor report a failure.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(mediation().isRewardedReady("med-rewarded")) << "the next one is requested after the close";
}

TEST_F(RewardedAdTest, AnAdClosedEarlyRunsNoCallbackAndTheNextOneIsRequested) {
  startService();
  show("first");
  runFor(kRewardedSeconds / 2);
  ASSERT_TRUE(mediation().closeShownAd());
  runFor(0.1);
  // Not ready right after the close, which makes the later ready check proof of a newly loaded ad.
  EXPECT_FALSE(mediation().isRewardedReady("med-rewarded"));
  runFor(kLoadSeconds + 0.1);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(mediation().isRewardedReady("med-rewarded"));
}

TEST_F(RewardedAdTest, AnAdFailingToDisplayRunsNoCallbackAndTheNextOneIsRequested) {
  settings.adMediation.displayFailureRate = 1.0;
  startService();
  show("first");
  // The line is there as soon as the call returns, before the display failure is known, so it
  // tells of a request and not of an ad on screen.
  EXPECT_EQ(logCount("Rewarded Ad Shown..."), 1u);
  runFor(0.1);
  EXPECT_FALSE(mediation().shownFullScreenAd().has_value());
  runFor(kLoadSeconds + 0.1);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(mediation().isRewardedReady("med-rewarded"));
}

TEST_F(RewardedAdTest, OnlyTheLastCallbacksAreKept) {
  service = &addService();
  show("first");  // nothing ready: fails at once
  ASSERT_TRUE(runUntil([&] { return mediation().isRewardedReady("med-rewarded"); }, 10.0));
  show("second");
  runFor(kRewardedSeconds + 0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first fail", "second success"}));
}

TEST_F(RewardedAdTest, ACallbackThatAsksForAnotherAdReplacesTheStoredCallbacksSafely) {
  startService();
  // The callback stores a new pair while it is itself running. Calling the stored function in
  // place would destroy it in mid-call when the nested show replaces it.
  service->ShowRewarded(
      [this] {
        calls.push_back("first success");
        show("from callback");  // the first ad is still on screen: fails at once
      },
      [] {});
  runFor(kRewardedSeconds + 0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first success", "from callback fail"}));
}

TEST_F(RewardedAdTest, AskingAgainWhileAnAdIsOnScreenLeavesItsRewardToTheLatestCallbacks) {
  startService();
  show("first");
  runFor(kRewardedSeconds / 2);
  show("second");  // the first ad is still up, nothing else is ready
  runFor(kRewardedSeconds);
  // The second request fails at once, yet its pair stays stored. When the first ad reaches its
  // reward, the stored success callback is the second one, so that label gets both entries and the
  // first gets none.
  EXPECT_EQ(calls, (std::vector<std::string>{"second fail", "second success"}));
}

// Networks that report a reward twice or late: each watched ad pays once.
struct RewardReport {
  const char* name;
  // The cases use only 0.0 and 1.0 for both rates, so a fault is either certain or absent and the
  // result does not hang on chance.
  double duplicateRewardRate;
  double lateRewardRate;
};

void PrintTo(const RewardReport& report, std::ostream* out) { *out << report.name; }

class RewardReports : public RewardedAdTest, public ::testing::WithParamInterface<RewardReport> {};

TEST_P(RewardReports, PayOncePerWatchedAdEvenAfterTheClose) {
  settings.adMediation.duplicateRewardRate = GetParam().duplicateRewardRate;
  settings.adMediation.lateRewardRate = GetParam().lateRewardRate;
  settings.adMediation.lateRewardSeconds = 2.0;
  startService();
  MediationSdk::OnRewardedVideoCompletedEvent(world()).push_back([this] { calls.push_back("completed event"); });
  for (const char* label : {"first", "second"}) {
    show(label);
    runFor(kRewardedSeconds + 0.5);
    ASSERT_TRUE(mediation().closeShownAd());
    // Longer than the 2 s delay of a late reward, so a report that comes after the close falls
    // into this round, before the next show replaces the stored callbacks.
    runFor(3.0);
    ASSERT_TRUE(runUntil([&] { return mediation().isRewardedReady("med-rewarded"); }, 10.0));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"first success", "completed event", "second success", "completed event"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, RewardReports,
                         ::testing::Values(RewardReport{"Duplicate", 1.0, 0.0}, RewardReport{"Late", 0.0, 1.0},
                                           RewardReport{"LateAndDuplicate", 1.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });
