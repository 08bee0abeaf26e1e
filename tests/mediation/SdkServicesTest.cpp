/*
 * Checks how SDK settings are read and overridden, and how the services built from them behave.
 * Settings come from a file or from defaults, pass through applyOverrides, which returns the
 * result as a new value, and then go into SdkServices together with a world. The last case uses
 * the shared fixture to start an ad SDK while the game is paused.
 */
#include <cmath>
#include <limits>
#include <stdexcept>

#include "sdk/settings/SdkSettingsError.h"
#include "tests/mediation/AdsFixture.h"
#include "tests/common/ScratchFolder.h"

using engine::AdFormat;
using engine::SdkOverrides;
using engine::SdkServices;

TEST(SdkOverridesTest, AnAdFillRateReachesEveryFormatOfBothAdSdks) {
  SdkOverrides overrides;
  overrides.adFillRate = 0.25;
  const engine::SdkSettings settings = SdkServices::applyOverrides({}, overrides);
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner,
                          AdFormat::MediumRectangle}) {
    EXPECT_EQ(settings.adMediation.format(format).fillRate, 0.25);
  }
  EXPECT_EQ(settings.adNetwork.banner.fillRate, 0.25);
  EXPECT_EQ(settings.adNetwork.interstitial.fillRate, 0.25);
  // No offline override was given, so setting the fill rate must leave this flag at its default.
  EXPECT_FALSE(settings.offlineMode);
}

TEST(SdkOverridesTest, NoOverridesLeaveTheSettingsAsTheyAre) {
  engine::SdkSettings file;
  file.adMediation.banner.fillRate = 0.5;
  // Differs from the default, so a missing override that was treated as false would be noticed.
  file.offlineMode = true;
  const engine::SdkSettings settings = SdkServices::applyOverrides(file, {});
  EXPECT_EQ(settings.adMediation.banner.fillRate, 0.5);
  EXPECT_TRUE(settings.offlineMode);
}

struct FillRateCase {
  const char* name;
  double fillRate;
  friend void PrintTo(const FillRateCase& c, std::ostream* out) { *out << c.name; }
};

class FillRateOutOfRange : public ::testing::TestWithParam<FillRateCase> {};

TEST_P(FillRateOutOfRange, IsRefused) {
  SdkOverrides overrides;
  overrides.adFillRate = GetParam().fillRate;
  EXPECT_THROW(SdkServices::applyOverrides({}, overrides), std::invalid_argument);
}

// The accepted range is 0 to 1, and two rows lie just outside its ends. NaN compares false with
// both limits, so a test for below 0 or above 1 would let it through.
INSTANTIATE_TEST_SUITE_P(Values, FillRateOutOfRange,
                         ::testing::Values(FillRateCase{"BelowZero", -0.01}, FillRateCase{"AboveOne", 1.01},
                                           FillRateCase{"NotANumber", std::numeric_limits<double>::quiet_NaN()},
                                           FillRateCase{"Infinite", std::numeric_limits<double>::infinity()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdkServicesFileTest, AMissingSettingsFileIsASettingsError) {
  engine::World world;
  // The constructor reads the file itself and reports a missing one instead of falling back to
  // defaults.
  EXPECT_THROW(SdkServices(world, "no-such-folder/sdk.json"), engine::SdkSettingsError);
}

TEST(SdkServicesFileTest, TheShippedSettingsFileReadsAndTheOfflineSwitchHidesTheInternet) {
  engine::World world;
  SdkOverrides overrides;
  overrides.offline = true;
  const std::filesystem::path file = std::string(PARKING_SOURCE_DIR) + "/Assets/Settings/sdk.json";
  engine::SdkSettings settings = SdkServices::applyOverrides(engine::SdkSettings::readFile(file.string()), overrides);
  const test_support::ScratchFolder folder("parking-sdk-services");
  // Keeps the test's database away from the path that the shipped file names.
  settings.analytics.databasePath = (folder / "analytics.db").string();
  {
    // The inner block destroys the services before the scratch folder that holds their database.
    const SdkServices services(world, settings);
    // The switch acts in the services alone: the app goes on reporting the internet as reachable.
    EXPECT_TRUE(world.app().internetReachable());
    EXPECT_FALSE(services.internetReachable());
    EXPECT_FALSE(services.settings().adMediation.sdkKey.empty()) << "the shipped file carries the account settings";
  }
}

class SdkServicesPumpTest : public AdsFixture {};

TEST_F(SdkServicesPumpTest, TheAdSdksRunOnRealTimeWhileTheGameIsPaused) {
  world().setTimeScale(0.0f);
  services().adMediation().setSdkKey(kSdkKey);
  services().adMediation().initialise();
  // Time scale 0 holds game time still, so the SDK can only finish its start-up if it is driven by
  // real time.
  runFor(kMediationStartUpSeconds + 0.1);
  EXPECT_TRUE(mediation().isInitialised());
}
