#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/ads/AdMediationSdk.h"
#include "sdk/ads/AdMediationSettings.h"
#include "sdk/ads/AdViewState.h"
#include "sdk/simulation/DeterministicRandom.h"
#include "sdk/simulation/MainThreadEventQueue.h"
#include "sdk/ads/ShownFullScreenAd.h"
#include "sdk/simulation/SimulatedTimeline.h"

namespace engine {

// A mediation SDK that behaves like a real one without a network: loads answer
// after a latency and fill with a probability, ads are drawn from simulated
// networks with a revenue figure, a full-screen ad stays up until the player
// closes it, and every event waits for update(). All draws come from a seeded
// source, so a run can be repeated exactly.
//
// Reachability is asked at the moments a real SDK would touch the network: an
// initialise() while offline, or still offline when its latency is over, never
// completes (a later initialise() tries again), and a load that answers while
// offline fails with NoNetwork.
class SimulatedAdMediationSdk final : public AdMediationSdk {
 public:
  SimulatedAdMediationSdk(AdMediationSettings settings, std::function<bool()> internetReachable);

  SubscriptionId subscribeInitialised(InitialisedHandler handler) override;
  void setSdkKey(const std::string& sdkKey) override;
  void initialise() override;
  SubscriptionId subscribe(AdFormat format, AdEventKind kind, AdEventHandler handler) override;
  void unsubscribe(SubscriptionId id) override;

  void loadInterstitial(const std::string& adUnitId) override;
  bool isInterstitialReady(const std::string& adUnitId) const override;
  void showInterstitial(const std::string& adUnitId) override;
  void loadRewarded(const std::string& adUnitId) override;
  bool isRewardedReady(const std::string& adUnitId) const override;
  void showRewarded(const std::string& adUnitId) override;
  void loadAppOpen(const std::string& adUnitId) override;
  bool isAppOpenReady(const std::string& adUnitId) const override;
  void showAppOpen(const std::string& adUnitId) override;

  void createBanner(const std::string& adUnitId, AdViewPosition position) override;
  void setBannerBackgroundColour(const std::string& adUnitId, RgbaColour colour) override;
  void showBanner(const std::string& adUnitId) override;
  void hideBanner(const std::string& adUnitId) override;
  void createMediumRectangle(const std::string& adUnitId, AdViewPosition position) override;
  void showMediumRectangle(const std::string& adUnitId) override;
  void hideMediumRectangle(const std::string& adUnitId) override;

  // The engine calls this once per frame on the main thread with the frame's
  // real duration: answers due loads, advances the shown ad, raises the events.
  void update(double realDeltaSeconds);

  // The player's close button on the full-screen ad; false when none is up.
  bool closeShownAd();

  // What the player sees, for the window to draw and for tests.
  bool isInitialised() const;
  std::optional<ShownFullScreenAd> shownFullScreenAd() const;
  std::vector<AdViewState> adViews() const;

 private:
  enum class StartUp { NotStarted, Initialising, Initialised };
  enum class LoadState { Idle, Loading, Ready };
  using AdKey = std::pair<AdFormat, std::string>;

  struct FullScreenSlot {
    LoadState state = LoadState::Idle;
    AdInfo ad;
  };
  struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    AdInfo ad;
    double secondsWatched = 0.0;
    bool rewardGranted = false;
  };
  struct AdView {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdViewPosition position = AdViewPosition::TopCentre;
    RgbaColour background;
    bool shown = false;
    bool loading = false;
    std::optional<AdInfo> ad;
    bool impressionCounted = false;
    double secondsShownSinceLoad = 0.0;
  };
  struct AdSubscription {
    AdFormat format;
    AdEventKind kind;
    AdEventHandler handler;
  };

  void finishInitialise();
  // The answer of the ad networks to one request, drawn when the request answers.
  std::variant<AdInfo, AdError> answerRequest(AdFormat format, const std::string& adUnitId);
  std::optional<AdError> refuseLoad(const std::string& adUnitId) const;

  void loadFullScreen(AdFormat format, const std::string& adUnitId);
  void finishFullScreenLoad(const AdKey& key);
  bool isFullScreenReady(AdFormat format, const std::string& adUnitId) const;
  void showFullScreen(AdFormat format, const std::string& adUnitId);
  void advanceShownAd(double seconds);

  void createAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position);
  AdView* findAdView(AdFormat format, const std::string& adUnitId);
  void setAdViewShown(AdFormat format, const std::string& adUnitId, bool shown);
  void loadAdView(AdView& view);
  void finishAdViewLoad(AdFormat format, const std::string& adUnitId);
  void countImpressionIfVisible(AdView& view);
  void advanceAdViews(double seconds);

  void post(AdEventKind kind, AdFormat format, const std::string& adUnitId, AdInfo info = {},
            AdError error = {});
  void raise(const AdEvent& event);
  void raiseInitialised();

  AdMediationSettings settings_;
  std::function<bool()> internetReachable_;
  DeterministicRandom random_;
  SimulatedTimeline timeline_;
  MainThreadEventQueue events_;

  std::string sdkKey_;
  StartUp startUp_ = StartUp::NotStarted;
  SubscriptionId nextSubscriptionId_ = 1;
  std::map<SubscriptionId, InitialisedHandler> initialisedHandlers_;
  std::map<SubscriptionId, AdSubscription> adHandlers_;

  std::map<AdKey, FullScreenSlot> fullScreenSlots_;
  std::optional<ShowingAd> showing_;
  std::vector<AdView> adViews_;
};

}  // namespace engine
