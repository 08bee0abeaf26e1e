/*
 * Checks how the ad service starts: its retries while offline, the set-up of the formats once
 * online, where its settings come from, and how a world finds its service. The tests run the world
 * for a given time and read the outcome from the waiting calls, the running routines, the log and
 * the SDK's state. What the service tells the loading controller shows up as waiting calls, so the
 * tests that count these create the controller first.
 */
#include "Assets/Scripts/frontend/Loading.h"
#include "tests/mediation/AdsFixture.h"

using engine::AdFormat;

class MediationStartUpTest : public AdsFixture {
 protected:
  // The loading controller before the service, so the service finds it
  // from its creation on.
  MediationSdk& openLoadingSceneWithService() {
    addComponent<Loading>("Loading");
    return addService();
  }
  // Delayed calls wait on game time. At time scale 0 none of them comes due, so each further
  // message to the loading controller shows as an increase.
  std::size_t pendingCalls() { return world().scheduler().pendingCount(); }
  std::size_t routines() { return world().routines().count(); }
};

TEST_F(MediationStartUpTest, OfflineItRetriesEveryFiveRealSecondsWithOneRetryPendingWhilePaused) {
  online = false;
  MediationSdk& service = openLoadingSceneWithService();
  // Stops game time while the retry goes on counting real seconds, which tells the two clocks
  // apart.
  world().setTimeScale(0.0f);
  world().step(kFrame);
  // Told at once to go on without an app-open ad (1 call), plus the loading
  // controller's own app-open request and scene change (2 calls); all are
  // held by the pause.
  EXPECT_EQ(pendingCalls(), 3u);
  EXPECT_EQ(routines(), 1u);
  EXPECT_TRUE(service.initializedCalled);

  // Starts a second retry by hand. If it did not end itself, two retry loops would run side by
  // side.
  service.startRoutine(service.InitializeWithTimeDelay());
  EXPECT_EQ(routines(), 1u) << "a retry started while one is pending ends at once";

  // Stops just short of the first retry at 5 s; the next 0.2 s pass it, and the failed attempt
  // adds one call, 3 to 4. Another 5 s pass the second retry and give 5.
  runFor(4.9);
  EXPECT_EQ(pendingCalls(), 3u);
  runFor(0.2);
  EXPECT_EQ(pendingCalls(), 4u) << "the retry at 5 s found the device offline again";
  EXPECT_EQ(routines(), 1u);
  runFor(5.0);
  EXPECT_EQ(pendingCalls(), 5u);

  world().app().setInternetReachable(true);
  runFor(4.7);  // to 14.9 s: the next retry is at 15 s, then the SDK takes 1 s
  EXPECT_FALSE(mediation().isInitialised());
  runFor(1.3);
  EXPECT_TRUE(mediation().isInitialised());
  EXPECT_EQ(logCount("MAX SDK Initialized"), 1u);
  EXPECT_EQ(routines(), 0u) << "online, nothing is retried";
  // The flag was true while the service waited offline and is false again once the set-up is done.
  EXPECT_FALSE(service.initializedCalled);
  // The count goes from 5 to 7 because this message schedules two calls: an app-open request and a
  // scene change.
  EXPECT_EQ(pendingCalls(), 7u) << "the loading controller was told to expect an app-open ad";
}

TEST_F(MediationStartUpTest, TheOfflineSettingKeepsTheDeviceOfflineWhateverTheAppReports) {
  settings.offlineMode = true;
  addService();
  // Long enough for the first attempt and the retry at 5 s to meet the setting; one further retry
  // is then still waiting.
  runFor(6.0);
  EXPECT_FALSE(services().internetReachable());
  EXPECT_FALSE(mediation().isInitialised());
  EXPECT_EQ(routines(), 1u);
}

TEST_F(MediationStartUpTest, OnlineTheStartUpSetsUpEveryFormatAndTellsTheLoadingScene) {
  openLoadingSceneWithService();
  world().step(kFrame);
  // The controller's own request and scene change are already waiting here, so only the two calls
  // added by the set-up are compared below.
  const std::size_t callsBeforeSetUp = pendingCalls();
  ASSERT_TRUE(runUntil([&] { return logCount("MAX SDK Initialized") == 1; }, 2.0));
  world().step(kFrame);
  EXPECT_EQ(pendingCalls(), callsBeforeSetUp + 2);

  const auto views = mediation().adViews();
  // The order of the views is part of the check, banner first; the count is asserted beforehand
  // because both elements are indexed.
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].format, AdFormat::Banner);
  EXPECT_EQ(views[0].adUnitId, "med-banner");
  EXPECT_EQ(views[0].position, engine::AdViewPosition::TopCentre);
  EXPECT_EQ(views[0].background, (engine::RgbaColour{0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(views[1].format, AdFormat::MediumRectangle);
  EXPECT_EQ(views[1].adUnitId, "med-mrec");
  EXPECT_EQ(views[1].position, engine::AdViewPosition::BottomLeft);
  for (const auto& view : views) EXPECT_FALSE(view.shown) << "on screen only when asked for";

  runFor(kLoadSeconds + 0.1);
  EXPECT_TRUE(mediation().isInterstitialReady("med-interstitial"));
  EXPECT_TRUE(mediation().isRewardedReady("med-rewarded"));
  EXPECT_TRUE(mediation().isAppOpenReady("med-app-open"));
  EXPECT_EQ(logCount("AppLovin Banner Ad Loaded"), 1u);
  EXPECT_EQ(logCount("AppLovin MREC Ad Loaded"), 1u);
}

TEST_F(MediationStartUpTest, TheSdkKeyIsNeverWrittenToTheLog) {
  online = false;
  addService();
  // Covers a failed start and the failed retry at 5 s. The 6 s online then include the retry at 10
  // s and the SDK's 1 s start, so the log searched below holds lines from failure and success
  // alike.
  runFor(5.5);
  world().app().setInternetReachable(true);
  runFor(6.0);
  ASSERT_TRUE(mediation().isInitialised());
  for (const auto& line : engine::Log::shared().lines()) {
    EXPECT_EQ(line.text.find(kSdkKey), std::string::npos) << line.text;
  }
}

TEST_F(MediationStartUpTest, SceneSettingsWinAndEmptyOnesComeFromTheSettingsFile) {
  // Only this one ID is set as a scene would set it; the others stay empty and have to be filled
  // from the settings.
  MediationSdk& service = addService([](MediationSdk& s) { s.RewardedID = "scene-rewarded"; });
  EXPECT_EQ(service.RewardedID, "scene-rewarded");
  EXPECT_EQ(service.InterstitialID, "med-interstitial");
  EXPECT_EQ(service.maxSdkKey, kSdkKey);
  EXPECT_EQ(service.LoadingID, "net-interstitial");
  runFor(kMediationStartUpSeconds + kLoadSeconds + 0.2);
  // The ad is ready under the scene's ID, so the value that won has reached the SDK and not just
  // the field.
  EXPECT_TRUE(mediation().isRewardedReady("scene-rewarded"));
}

TEST_F(MediationStartUpTest, TheServiceSurvivesSceneChangesAndASecondOneRemovesItself) {
  // This scene holds no service, so the one found after the change can only be the first, carried
  // over.
  writeScene("Next", R"({"objects": [{"name": "Menu"}]})");
  MediationSdk& service = addService();
  EXPECT_EQ(MediationSdk::instance(world()), &service);
  world().loadScene("Next");
  world().step(kFrame);
  ASSERT_EQ(MediationSdk::instance(world()), &service);

  MediationSdk& second = addService();
  // The surplus service is already marked for destruction when addService returns; the log counts
  // below show that it did not start either SDK a second time.
  EXPECT_TRUE(second.object().isBeingDestroyed());
  runFor(kMediationStartUpSeconds + 0.5);
  EXPECT_EQ(MediationSdk::instance(world()), &service);
  EXPECT_EQ(logCount("MAX SDK Initialized"), 1u);
  EXPECT_EQ(logCount("Mobile Ads Initialized"), 1u);
}

TEST_F(MediationStartUpTest, InstanceIsNoneWithoutAService) { EXPECT_EQ(MediationSdk::instance(world()), nullptr); }

// Each run has its own service: two worlds alive at once never see each
// other's, and one without a service finds none.
TEST(MediationServiceLookUp, EachWorldFindsOnlyItsOwnService) {
  engine::World first;
  engine::World second;
  engine::World without;
  MediationSdk& firstService = first.createObject("AdService").addComponent<MediationSdk>();
  MediationSdk& secondService = second.createObject("AdService").addComponent<MediationSdk>();
  EXPECT_EQ(MediationSdk::instance(first), &firstService);
  EXPECT_EQ(MediationSdk::instance(second), &secondService);
  EXPECT_EQ(MediationSdk::instance(without), nullptr);
}

TEST(MediationWithoutSdks, AWorldWithoutTheSdkSystemGetsOneErrorAndFailedRewardedRequests) {
  engine::Log::shared().clear();
  engine::World world;
  MediationSdk& service = world.createObject("AdService").addComponent<MediationSdk>();
  // Runs on for a while, so that an error repeated on each frame would be counted more than once.
  world.advance(1.0f, 0.02f);
  EXPECT_EQ(engine::Log::shared().errorCount(), 1u);
  int failures = 0;
  // No step follows this call, so the failure callback has to run before ShowRewarded returns.
  service.ShowRewarded([] {}, [&] { ++failures; });
  EXPECT_EQ(failures, 1);
}
