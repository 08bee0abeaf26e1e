/*
 * Checks the news the service gives when an ad covers the game and when it closes. SetUp waits
 * until all four kinds of ad are loaded and then registers a listener that appends each report to
 * a list. The tests show an ad, let some time run, close it through its SDK and compare the list
 * with the state the service reports.
 */
#include <string>
#include <vector>

#include "tests/mediation/AdsFixture.h"

// What the service tells its listeners about full-screen ads standing in
// front of the game, recorded in order.
class FullScreenAdNewsTest : public AdsFixture {
 protected:
  void SetUp() override {
    service = &addService();
    ASSERT_TRUE(runUntil([&] {
      return mediation().isInterstitialReady("med-interstitial") && mediation().isRewardedReady("med-rewarded") &&
             mediation().isAppOpenReady("med-app-open") && service->loadingIntAd.has_value();
    }, 10.0));
    listener = service->listenToFullScreenAds([this](bool showing) { news.push_back(showing); });
  }

  MediationSdk* service = nullptr;
  int listener = 0;
  std::vector<bool> news;
};

TEST_F(FullScreenAdNewsTest, EachFormatIsToldWhenItComesUpAndWhenItCloses) {
  const std::vector<std::pair<const char*, std::function<void()>>> shows{
      {"interstitial", [&] { service->ShowInterstitial(); }},
      {"rewarded", [&] { service->ShowRewarded({}, {}); }},
      {"app-open", [&] { service->ShowOpenAdIfReady(); }},
      {"ad-network interstitial", [&] { service->ShowAdmobInterstitial(); }},
  };
  for (const auto& [format, show] : shows) {
    // Drops the report received on registration and those of the previous format, so each round
    // expects just true, then false.
    news.clear();
    show();
    runFor(0.1);
    EXPECT_TRUE(service->fullScreenAdShowing()) << format;
    // Three formats belong to the mediation SDK and the last to the ad network; the second close
    // is tried only when the first returns false.
    ASSERT_TRUE(mediation().closeShownAd() || adNetwork().closeShownInterstitial()) << format;
    runFor(0.1);
    EXPECT_FALSE(service->fullScreenAdShowing()) << format;
    EXPECT_EQ(news, (std::vector<bool>{true, false})) << format;
    runFor(kLoadSeconds + 0.5);  // the next one loads
  }
}

TEST_F(FullScreenAdNewsTest, ANewListenerHearsTheStateAtOnceAndAStoppedOneHearsNothing) {
  // This false was delivered during SetUp, when the listener was registered with no ad up.
  EXPECT_EQ(news, std::vector<bool>{false});
  service->ShowInterstitial();
  runFor(0.1);
  std::vector<bool> late;
  const int lateListener = service->listenToFullScreenAds([&](bool showing) { late.push_back(showing); });
  EXPECT_EQ(late, std::vector<bool>{true}) << "a level loaded behind the ad learns of it";
  service->stopListeningToFullScreenAds(lateListener);
  ASSERT_TRUE(mediation().closeShownAd());
  runFor(0.1);
  EXPECT_EQ(late, std::vector<bool>{true});
  EXPECT_EQ(news, (std::vector<bool>{false, true, false}));
}

// A second show while one ad is up is refused by the SDK; the ad on screen stays.
TEST_F(FullScreenAdNewsTest, AShowRefusedWhileAnAdIsUpLeavesItShowing) {
  service->ShowInterstitial();
  runFor(0.1);
  service->ShowRewarded({}, {});
  runFor(0.1);
  EXPECT_TRUE(service->fullScreenAdShowing());
  // One close must end the showing state; a refused show counted as a second ad would keep it
  // true.
  ASSERT_TRUE(mediation().closeShownAd());
  runFor(0.1);
  EXPECT_FALSE(service->fullScreenAdShowing());
}
