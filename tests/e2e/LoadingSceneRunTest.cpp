#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Assets/Scripts/ads/Analytics.h"
#include "Assets/Scripts/frontend/BgSoundController.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/frontend/Loading.h"
#include "mediation/MediationSdk.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "sdk/analytics/AnalyticsReport.h"
#include "sdk/services/SdkServices.h"
#include "platform/store/Store.h"
#include "tests/mediation/StoredAnalyticsEvents.h"
#include "platform/store/WorldStore.h"
#include "tests/common/ScratchFolder.h"

// The shipped loading scene and settings file, run headless from a device
// that starts offline and comes online a few seconds later. The scene is run
// from an asset folder of its own that holds no main menu: each attempt to
// open it is an error line and the loading scene stays up, which lets the run
// show every call the advertising service makes to it.
class LoadingSceneRunTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  LoadingSceneRunTest() {
    engine::Log::shared().clear();

    engine::SdkOverrides overrides;
    overrides.adFillRate = 1.0;  // every request fills, so the run is the same each time
    engine::SdkSettings settings = engine::SdkServices::applyOverrides(
        engine::SdkSettings::readFile(std::string(PARKING_SOURCE_DIR) + "/Assets/Settings/sdk.json"), overrides);
    settings.analytics.databasePath = databasePath();

    const std::filesystem::path assets = folder_ / "Assets";
    std::filesystem::create_directories(assets / "Scenes");
    std::filesystem::copy_file(std::string(PARKING_SOURCE_DIR) + "/Assets/Scenes/Loading.json",
                               assets / "Scenes" / "Loading.json");
    std::filesystem::copy(std::string(PARKING_SOURCE_DIR) + "/Assets/Prefabs", assets / "Prefabs");
    engine::WorldSettings worldSettings;
    worldSettings.assetRoot = assets;
    worldSettings.dataDir = folder_ / "data";
    world_ = std::make_unique<engine::World>(worldSettings);
    world_->app().setInternetReachable(false);
    world_->addSystem<engine::SdkServices>(*world_, settings);
  }

  ~LoadingSceneRunTest() override { world_.reset(); }

  engine::World& world() { return *world_; }
  engine::SdkServices& services() { return *world().findSystem<engine::SdkServices>(); }
  std::string databasePath() const { return (folder_ / "analytics.db").string(); }

  void runUntil(double realSeconds) {
    while (world().time().realSeconds + kFrame / 2 < realSeconds) world().step(kFrame);
  }
  // Attempts to open the main menu so far: each names the missing file.
  static std::size_t mainMenuAttempts() {
    std::size_t attempts = 0;
    for (const auto& line : engine::Log::shared().lines()) {
      if (line.level == engine::LogLevel::Error && line.text.find("MainMenu") != std::string::npos) ++attempts;
    }
    return attempts;
  }
  static std::size_t count(const std::string& line) { return engine::Log::shared().count(line); }

 private:
  test_support::ScratchFolder scratch_{"parking-loading-run"};
  const std::filesystem::path folder_ = scratch_.path();
  std::unique_ptr<engine::World> world_;
};

TEST_F(LoadingSceneRunTest, OfflineThenOnlineTheStartUpReachesTheMainMenuAndSetsUpTheAds) {
  ASSERT_TRUE(world().loadSceneNow("Loading"));
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u) << "the scene file loads cleanly";
  ASSERT_NE(world().findObjectOfType<Loading>(), nullptr);
  ASSERT_NE(MediationSdk::instance(world()), nullptr);

  // The consent controller accepts by itself and runs the one-time ad start-up.
  world().step(kFrame);
  EXPECT_TRUE(GameConstants::of(world()).firstTimeCheck);
  EXPECT_TRUE(GameConstants::of(world()).policyPanelOn);
  EXPECT_EQ(engine::WorldStore::of(world()).getInt(GameConstants::privacy), 1);
  EXPECT_FALSE(world().find("ConsentCanvas/PrivacyPanel")->activeSelf());

  // Offline: the service tells the loading controller to go on without an
  // app-open ad, so the main menu is asked for at 3 s.
  runUntil(2.9);
  EXPECT_EQ(mainMenuAttempts(), 0u);
  runUntil(3.1);
  EXPECT_EQ(mainMenuAttempts(), 1u);
  EXPECT_EQ(count("Mobile Ads Initialized"), 1u) << "the ad network starts offline too";

  // The retry at 5 s finds the device still offline and tells the loading
  // controller again (main menu at 8 s); the controller's own 6 s attempt
  // comes in between.
  runUntil(5.5);
  world().app().setInternetReachable(true);
  runUntil(8.1);
  EXPECT_EQ(mainMenuAttempts(), 3u);
  EXPECT_EQ(count("MAX SDK Initialized"), 0u);

  // Online now: the 10 s retry starts the mediation SDK.
  runUntil(9.9);
  EXPECT_FALSE(services().simulatedAdMediation().isInitialised());
  runUntil(14.5);
  EXPECT_EQ(count("MAX SDK Initialized"), 1u);
  EXPECT_EQ(count("AppLovin Banner Ad Loaded"), 1u);
  EXPECT_EQ(count("AppLovin MREC Ad Loaded"), 1u);
  const MediationSdk& service = *MediationSdk::instance(world());
  EXPECT_TRUE(services().simulatedAdMediation().isInterstitialReady(service.InterstitialID));
  EXPECT_TRUE(services().simulatedAdMediation().isRewardedReady(service.RewardedID));
  EXPECT_TRUE(services().simulatedAdMediation().isAppOpenReady(service.AppOpenID));

  // The set-up told the loading controller to expect an app-open ad: it is
  // shown 4 s later and the main menu asked for 6 s later.
  const std::size_t attemptsBefore = mainMenuAttempts();
  runUntil(17.0);
  ASSERT_TRUE(services().simulatedAdMediation().shownFullScreenAd().has_value());
  EXPECT_EQ(services().simulatedAdMediation().shownFullScreenAd()->format, engine::AdFormat::AppOpen);
  runUntil(18.5);
  EXPECT_EQ(mainMenuAttempts(), attemptsBefore + 1);

  // The music played on from the start, once.
  ASSERT_NE(BgSoundController::Instance(), nullptr);
  const auto* music = BgSoundController::Instance()->object().getComponent<engine::AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->playCount(), 1);
  EXPECT_EQ(world().findAllWithTag("Music").size(), 1u);
}

TEST_F(LoadingSceneRunTest, TheAnalyticsDatabaseHoldsALevelPlayedAfterTheStartUp) {
  world().app().setInternetReachable(true);
  ASSERT_TRUE(world().loadSceneNow("Loading"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!services().sqliteAnalytics().isCollectionEnabled() && std::chrono::steady_clock::now() < deadline) {
    world().step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(services().sqliteAnalytics().isCollectionEnabled());

  Analytics::LogLevelStart(world(), 1);
  Analytics::LogLevelComplete(world(), 1);
  const auto names = storedAnalyticsEventNames(databasePath());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "level_start_career_Level_1");
  EXPECT_EQ(names[1], "level_complete_career_Level_1");

  const auto report = engine::AnalyticsReport::read(databasePath());
  ASSERT_EQ(report.levelFunnel().size(), 1u);
  EXPECT_EQ(report.levelFunnel()[0], (engine::LevelFunnelRow{1, 1, 1, 0}));
}
