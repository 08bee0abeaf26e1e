/*
 * Runs the ad overlay against a simulated ad service and inspects the interface items it produces,
 * without drawing them. The fixture starts the service, and pump() then moves its clock, since
 * loading, showing and closing take effect as that clock advances. A test therefore requests
 * something, pumps, and builds the overlay to see the outcome.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "sdk/services/SdkServices.h"
#include "runtime/screen/AdOverlay.h"

namespace {

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() {
    engine::Log::shared().clear();
    engine::SdkSettings settings;
    // A fill rate of 1 for the formats used here keeps chance out of the loads.
    for (auto format : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded, engine::AdFormat::AppOpen,
                        engine::AdFormat::Banner, engine::AdFormat::MediumRectangle}) {
      settings.adMediation.format(format).fillRate = 1.0;
    }
    settings.analytics.databasePath = (world.settings().dataDir / "analytics.db").string();
    sdk = &world.addSystem<engine::SdkServices>(world, settings);
    sdk->adMediation().setSdkKey("test-key");
    // The key is set before initialising, and the five simulated seconds after it let the start
    // finish before a test asks for ads.
    sdk->adMediation().initialise();
    pump(5.0);
  }
  void pump(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) sdk->simulatedAdMediation().update(0.1);
  }
  std::vector<engine::UiItem> build() const {
    std::vector<engine::UiItem> ui;
    overlay.build(*sdk, {1280, 720}, ui);
    return ui;
  }
  // The result points into the given list, so that list must outlive it. Ids from kFirstId upwards
  // mark the overlay's own buttons, and null means there is none.
  static const engine::UiButton* closeButton(const std::vector<engine::UiItem>& ui) {
    for (const auto& item : ui) {
      if (const auto* b = std::get_if<engine::UiButton>(&item); b && b->id >= engine::AdOverlay::kFirstId) return b;
    }
    return nullptr;
  }

  engine::World world;
  engine::SdkServices* sdk = nullptr;
  engine::AdOverlay overlay;
};

TEST_F(AdOverlayTest, NothingShownDrawsNothing) { EXPECT_TRUE(build().empty()); }

TEST_F(AdOverlayTest, AFullScreenAdCoversTheGameUntilItsCloseButtonIsPressed) {
  auto& ads = sdk->adMediation();
  ads.loadInterstitial("inter");
  pump(5.0);
  ASSERT_TRUE(ads.isInterstitialReady("inter"));
  ads.showInterstitial("inter");
  pump(0.1);
  const auto ui = build();
  ASSERT_FALSE(ui.empty());
  // The cover must be the first item, so that the rest of the ad is drawn over it.
  const auto& cover = std::get<engine::UiPanel>(ui.front());
  EXPECT_FLOAT_EQ(cover.rect.width, 1280.0f);
  EXPECT_TRUE(cover.blocksPointer);
  const auto* close = closeButton(ui);
  ASSERT_NE(close, nullptr);
  overlay.handleClicks(*sdk, {close->id});
  pump(0.1);
  EXPECT_FALSE(sdk->simulatedAdMediation().shownFullScreenAd());
  EXPECT_TRUE(build().empty());
}

TEST_F(AdOverlayTest, BannerSitsAtTheTopCentreAndTheMediumRectangleAtTheBottomLeft) {
  auto& ads = sdk->adMediation();
  ads.createBanner("banner", engine::AdViewPosition::TopCentre);
  ads.createMediumRectangle("mrec", engine::AdViewPosition::BottomLeft);
  pump(5.0);
  ads.showBanner("banner");
  ads.showMediumRectangle("mrec");
  pump(0.1);
  std::vector<engine::PixelRect> outlines;
  for (const auto& item : build()) {
    // Opaque panels with rounded corners are taken as the ad outlines, which leaves out other
    // panels.
    if (const auto* p = std::get_if<engine::UiPanel>(&item); p && p->colour.w > 0.99f && p->cornerRadiusPx > 0) {
      outlines.push_back(p->rect);
    }
  }
  ASSERT_GE(outlines.size(), 2u);
  const auto& banner = outlines[0];
  EXPECT_FLOAT_EQ(banner.y, 0.0f);
  EXPECT_NEAR(banner.x + banner.width / 2, 640.0f, 1.0f);
  bool mrecBottomLeft = false;
  // The rectangle touches the left edge, and its lower edge lies at the window height of 720.
  for (const auto& r : outlines) mrecBottomLeft |= r.x == 0.0f && std::abs(r.y + r.height - 720.0f) < 1.0f;
  EXPECT_TRUE(mrecBottomLeft);
}

}  // namespace
