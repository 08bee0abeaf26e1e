#pragma once

#include <functional>
#include <string>

#include "sdk/adnetwork/AdNetworkInitStatus.h"
#include "sdk/adnetwork/AdNetworkPosition.h"
#include "sdk/ads/AdSize.h"
#include "sdk/adnetwork/BannerViewId.h"
#include "sdk/adnetwork/InterstitialAdHandlers.h"
#include "sdk/adnetwork/InterstitialAdId.h"
#include "sdk/adnetwork/InterstitialLoadResult.h"

namespace engine {

// The ad-network SDK as the game's advertising service uses it: a start-up,
// banner views and interstitials. Requests carry no targeting (an empty
// request). Callbacks run on the main thread, never inside the call that
// caused them. Main thread only.
class AdNetworkSdk {
 public:
  using InitialisationHandler = std::function<void(const AdNetworkInitStatus&)>;
  using InterstitialLoadHandler = std::function<void(const InterstitialLoadResult&)>;

  virtual ~AdNetworkSdk() = default;

  virtual void initialise(InitialisationHandler onComplete) = 0;

  // A created view is on screen as soon as it holds an ad, until hidden.
  virtual BannerViewId createBannerView(const std::string& adUnitId, AdSize size,
                                        AdNetworkPosition position) = 0;
  virtual void loadBannerView(BannerViewId view) = 0;
  virtual void showBannerView(BannerViewId view) = 0;
  virtual void hideBannerView(BannerViewId view) = 0;
  virtual void destroyBannerView(BannerViewId view) = 0;

  virtual void loadInterstitial(const std::string& adUnitId, InterstitialLoadHandler onComplete) = 0;
  virtual void setInterstitialHandlers(InterstitialAdId ad, InterstitialAdHandlers handlers) = 0;
  // A loaded interstitial can be shown once.
  virtual bool canShowInterstitial(InterstitialAdId ad) const = 0;
  virtual void showInterstitial(InterstitialAdId ad) = 0;
  virtual void destroyInterstitial(InterstitialAdId ad) = 0;
};

}  // namespace engine
