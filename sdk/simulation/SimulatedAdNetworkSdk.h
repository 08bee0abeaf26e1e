#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/adnetwork/AdNetworkSdk.h"
#include "sdk/adnetwork/AdNetworkSettings.h"
#include "sdk/adnetwork/BannerViewState.h"
#include "sdk/simulation/DeterministicRandom.h"
#include "sdk/simulation/MainThreadEventQueue.h"
#include "sdk/adnetwork/ShownInterstitial.h"
#include "sdk/simulation/SimulatedTimeline.h"

namespace engine {

// An ad-network SDK that behaves like a real one without a network: its start-up
// and its loads answer after a latency, loads fill with a probability (the
// published test ad units always fill), an interstitial stays up until the
// player closes it, and every callback waits for update(). Draws come from a
// seeded source, so a run can be repeated exactly.
class SimulatedAdNetworkSdk final : public AdNetworkSdk {
 public:
  SimulatedAdNetworkSdk(AdNetworkSettings settings, std::function<bool()> internetReachable);

  void initialise(InitialisationHandler onComplete) override;

  BannerViewId createBannerView(const std::string& adUnitId, AdSize size, AdNetworkPosition position) override;
  void loadBannerView(BannerViewId view) override;
  void showBannerView(BannerViewId view) override;
  void hideBannerView(BannerViewId view) override;
  void destroyBannerView(BannerViewId view) override;

  void loadInterstitial(const std::string& adUnitId, InterstitialLoadHandler onComplete) override;
  void setInterstitialHandlers(InterstitialAdId ad, InterstitialAdHandlers handlers) override;
  bool canShowInterstitial(InterstitialAdId ad) const override;
  void showInterstitial(InterstitialAdId ad) override;
  void destroyInterstitial(InterstitialAdId ad) override;

  // The engine calls this once per frame on the main thread with the frame's
  // real duration.
  void update(double realDeltaSeconds);

  // The player's close button and a click on the shown interstitial; false
  // when none is up (or, for the click, it was already clicked).
  bool closeShownInterstitial();
  bool clickShownInterstitial();

  // What the player sees, for the window to draw and for tests.
  bool isInitialised() const;
  std::vector<BannerViewState> bannerViews() const;
  std::optional<ShownInterstitial> shownInterstitial() const;

 private:
  enum class StartUp { NotStarted, Initialising, Initialised };

  struct Interstitial {
    std::string adUnitId;
    double revenueUsd = 0.0;
    bool testAd = false;
    bool used = false;
    InterstitialAdHandlers handlers;
  };
  struct Showing {
    InterstitialAdId id{};
    double secondsShown = 0.0;
    bool clicked = false;
  };

  void finishInitialise();
  std::optional<AdError> refuseLoad(const std::string& adUnitId) const;
  // Whether the ad networks have an ad for a request answering now.
  std::optional<AdError> answerRequest(const std::string& adUnitId, double fillRate);

  void finishBannerLoad(BannerViewId view);
  BannerViewState* findBannerView(BannerViewId view);

  void finishInterstitialLoad(const std::string& adUnitId, const InterstitialLoadHandler& onComplete);
  using HandlerCall = std::function<void(const InterstitialAdHandlers&)>;
  // Queues one event of an interstitial; it reaches the handlers set when it is
  // raised, and nothing if the ad was destroyed before then.
  void postInterstitialEvent(InterstitialAdId ad, HandlerCall call);
  void failShow(InterstitialAdId ad, AdErrorCode code);

  AdNetworkSettings settings_;
  std::function<bool()> internetReachable_;
  DeterministicRandom random_;
  SimulatedTimeline timeline_;
  MainThreadEventQueue events_;

  StartUp startUp_ = StartUp::NotStarted;
  std::vector<InitialisationHandler> waitingForStartUp_;
  std::vector<BannerViewState> bannerViews_;
  std::uint32_t nextBannerViewId_ = 1;
  std::map<InterstitialAdId, Interstitial> interstitials_;
  std::uint32_t nextInterstitialId_ = 1;
  std::optional<Showing> showing_;
};

}  // namespace engine
