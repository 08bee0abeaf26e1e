#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mediation/AdStartUp.h"
#include "mediation/Listeners.h"
#include "platform/core/Behaviour.h"
#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdMediationSdk.h"
#include "sdk/adnetwork/AdNetworkPosition.h"
#include "sdk/adnetwork/BannerViewId.h"
#include "sdk/adnetwork/InterstitialAdId.h"
#include "sdk/adnetwork/InterstitialLoadResult.h"

namespace engine {
class SdkServices;
class World;
struct AdError;
}  // namespace engine
// The game's advertising service: the one object that talks to the ad
// mediation SDK and the ad-network SDK. It lives in the loading scene and
// survives every scene change. It keeps one interstitial, one rewarded and one
// app-open ad loaded, owns the banner and the medium rectangle, hands the
// outcome of a rewarded ad to the caller's callbacks and reports the revenue of
// every impression to analytics. Main thread only.
//
// The ad units and the SDK key are settings of the service's scene object; a
// setting left empty there is taken from the SDK settings file, so no account
// value has to live in a scene file or in the code.
class MediationSdk : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  using CompleteRewarded = std::function<void()>;

  // Ad-network placements (settings).
  engine::AdNetworkPosition rectPosition = engine::AdNetworkPosition::Top;
  int width = 0;   // of the medium rectangle, in the ad network's points
  int height = 0;
  engine::AdNetworkPosition bannerPosition = engine::AdNetworkPosition::Top;
  engine::AdNetworkPosition bannerPosition2 = engine::AdNetworkPosition::Top;
  std::string RectID;
  std::string BannerID;
  bool twoBanner = false;
  // Replace the ad-network ad units by the network's published test units.
  bool TestAds = false;
  std::string BannerID2;
  std::string LoadingID;

  // Mediation account (settings). The key is a secret and is never logged.
  std::string maxSdkKey;
  std::string maxBannerID;
  std::string maxMrecID;
  std::string AppOpenID;
  std::string InterstitialID;
  std::string RewardedID;

  // Ad-network placements while they exist.
  std::optional<engine::BannerViewId> bannerView;
  std::optional<engine::BannerViewId> bannerView2;
  std::optional<engine::BannerViewId> rectBannerView;
  std::optional<engine::InterstitialAdId> loadingIntAd;
  // The ad-network SDK has reported that it started.
  bool initSuccess = false;

  // Raised after every granted reward, after the success callback: the
  // subscribers of the run `world` plays.
  static std::vector<CompleteRewarded>& OnRewardedVideoCompletedEvent(engine::World& world);
  std::function<void()> successAction;
  std::function<void()> failAction;
  // Set while InitializeWithTimeDelay waits, so a second offline report
  // does not queue a second retry.
  bool initializedCalled = false;

  // The run's one service, searched among the loaded scenes when none is
  // known yet; nullptr when there is none.
  static MediationSdk* instance(engine::World& world);

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

  void ShowInterstitial();
  // `Fail` runs before this returns when no rewarded ad is ready; `Success`
  // runs later, when the reward is granted, at most once per call however
  // often the SDK reports it. Only the last call's callbacks are kept, and
  // neither runs for an ad closed early or failing to display.
  void ShowRewarded(std::function<void()> Success, std::function<void()> Fail);
  bool isRewardedAvailable();
  void RequestRewarded();
  // Scheduled by name after an interstitial load failure.
  void RequestInterstitial();
  void ShowMaxBanner();
  void HideMaxBanner();
  void ShowMaxMREC();
  void HideMaxMREC();
  void ShowOpenAdIfReady();
  void OnAppOpenDismissedEvent(const engine::AdEvent& event);
  // The mediation start-up; while offline it reports AdStartUp::Offline and
  // retries after 5 s of real time.
  void InitializeMaxAds();
  engine::Routine InitializeWithTimeDelay();

  void ShowAdmobBanner();
  void HideBanner();
  void ShowAdmobMREC();
  void HideAdmobMREC();
  void ShowAdmobInterstitial();

  // `listener` hears the outcome of every later start-up attempt and, at once,
  // the latest outcome if an attempt has already ended (the service starts up
  // in its awake step, before most of its scene is awake). Returns the id that
  // stopListeningToStartUp takes.
  using StartUpListener = std::function<void(AdStartUp)>;
  int listenToStartUp(StartUpListener listener);
  void stopListeningToStartUp(int id);

  // True while a full-screen ad (an interstitial, a rewarded or an app-open
  // ad, or the ad network's interstitial) stands in front of the game.
  bool fullScreenAdShowing() const { return mediationAdShowing_ || networkAdShowing_; }
  // `listener` hears fullScreenAdShowing() each time it changes, and at once
  // its value now. Returns the id that stopListeningToFullScreenAds takes.
  using FullScreenListener = std::function<void(bool showing)>;
  int listenToFullScreenAds(FullScreenListener listener);
  void stopListeningToFullScreenAds(int id);

 private:
  void takeUnsetSettingsFromFile();
  void switchToTestAdUnits();
  void startAdNetwork();
  void onAdNetworkStarted();
  void onMaxSdkInitialized();
  void InitializeRequests();
  void LoadBanner();
  void LoadMREC();
  void subscribe(engine::AdFormat format, engine::AdEventKind kind,
                 void (MediationSdk::*handler)(const engine::AdEvent&));
  void unsubscribeAll();
  void reportStartUp(AdStartUp outcome);
  void OnFullScreenAdDisplayedEvent(const engine::AdEvent& event);
  void OnFullScreenAdHiddenEvent(const engine::AdEvent& event);
  void setFullScreenAdShowing(bool& which, bool showing);

  void OnInterstitialLoadFailedEvent(const engine::AdEvent& event);
  void OnInterstitialAdFailedToDisplayEvent(const engine::AdEvent& event);
  void OnInterstitialHiddenEvent(const engine::AdEvent& event);
  void OnRewardedAdLoadFailedEvent(const engine::AdEvent& event);
  void OnRewardedAdFailedToDisplayEvent(const engine::AdEvent& event);
  void OnRewardedAdHiddenEvent(const engine::AdEvent& event);
  void OnRewardedAdReceivedRewardEvent(const engine::AdEvent& event);
  void OnBannerAdLoadedEvent(const engine::AdEvent& event);
  void OnBannerAdFailedEvent(const engine::AdEvent& event);
  void OnMRecAdLoadedEvent(const engine::AdEvent& event);
  void OnMRecAdFailedEvent(const engine::AdEvent& event);
  void OnAdRevenuePaidEvent(const engine::AdEvent& event);

  void RequestBanner1();
  void RequestBanner2();
  engine::BannerViewId requestStandardBanner(const char* logLine, std::optional<engine::BannerViewId>& previous,
                                             const std::string& adUnitId, engine::AdNetworkPosition position);
  void loadLoadingInterstitial();
  void onLoadingInterstitialLoaded(const engine::InterstitialLoadResult& result);
  void onLoadingInterstitialOpened();
  void onLoadingInterstitialClosed();
  void onLoadingInterstitialFailed(const engine::AdError& error);

  // A callback for the ad-network SDK that calls `method` only while this
  // service still exists: that SDK cannot be asked to drop a callback.
  template <class... Args>
  std::function<void(Args...)> whileAlive(void (MediationSdk::*method)(Args...));

  engine::SdkServices* services_ = nullptr;
  // Every mediation subscription of this object, dropped when it goes: the
  // SDK outlives every scene object.
  std::vector<engine::AdMediationSdk::SubscriptionId> subscriptions_;
  // A rewarded ad has been shown and has not granted its reward yet; it
  // pays the latest callbacks.
  bool rewardOwed_ = false;
  bool initialisedSubscribed_ = false;
  bool requestHandlersSubscribed_ = false;
  Listeners<AdStartUp> startUpListeners_;
  std::optional<AdStartUp> lastStartUp_;
  Listeners<bool> fullScreenListeners_;
  bool mediationAdShowing_ = false;
  bool networkAdShowing_ = false;
};
