#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdEventKind.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdViewPosition.h"
#include "sdk/ads/RgbaColour.h"

namespace engine {

// The ad mediation SDK as the game's advertising service uses it. The SDK picks
// an ad from the networks it mediates for each ad unit the game names.
//
// Its events are class-wide: a handler subscribes once for a format and an event
// kind and hears that event for every ad unit of the format (the event names the
// ad unit). Handlers run on the main thread, never inside the call that caused
// the event. Main thread only.
class AdMediationSdk {
 public:
  using SubscriptionId = std::uint64_t;
  using InitialisedHandler = std::function<void()>;
  using AdEventHandler = std::function<void(const AdEvent&)>;

  virtual ~AdMediationSdk() = default;

  // Start-up: subscribe to the end of initialisation, set the account key, then
  // initialise. The event is raised once per completed initialise() call.
  virtual SubscriptionId subscribeInitialised(InitialisedHandler handler) = 0;
  virtual void setSdkKey(const std::string& sdkKey) = 0;
  virtual void initialise() = 0;

  virtual SubscriptionId subscribe(AdFormat format, AdEventKind kind, AdEventHandler handler) = 0;
  // An object whose handlers capture it must unsubscribe them before it goes
  // away; the SDK outlives every scene.
  virtual void unsubscribe(SubscriptionId id) = 0;

  virtual void loadInterstitial(const std::string& adUnitId) = 0;
  virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void showInterstitial(const std::string& adUnitId) = 0;

  virtual void loadRewarded(const std::string& adUnitId) = 0;
  virtual bool isRewardedReady(const std::string& adUnitId) const = 0;
  virtual void showRewarded(const std::string& adUnitId) = 0;

  virtual void loadAppOpen(const std::string& adUnitId) = 0;
  virtual bool isAppOpenReady(const std::string& adUnitId) const = 0;
  virtual void showAppOpen(const std::string& adUnitId) = 0;

  // A created banner or medium rectangle loads (and later refreshes) by itself;
  // it is on screen only between show and hide.
  virtual void createBanner(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void setBannerBackgroundColour(const std::string& adUnitId, RgbaColour colour) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;

  virtual void createMediumRectangle(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void showMediumRectangle(const std::string& adUnitId) = 0;
  virtual void hideMediumRectangle(const std::string& adUnitId) = 0;
};

}  // namespace engine
