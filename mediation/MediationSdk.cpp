/*
 * Runs the advertising over two SDKs: a mediation SDK for app-open, interstitial, rewarded, banner
 * and medium-rectangle ads, and an ad-network SDK with banners, a rectangle and an interstitial of
 * its own. awake() settles which component is the one service, completes the ad unit ids and
 * starts both SDKs. The mediation's initialised event then subscribes the handlers and requests
 * each format, while the network's start callback sets initSuccess and loads its interstitial.
 * After that, events drive the reloads, the reward and the full-screen state told to listeners.
 * The service pointer and the reward subscribers live in the world's app state, outside the
 * component.
 */
#include "mediation/MediationSdk.h"

#include "mediation/AdServiceRegistry.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "sdk/services/AnalyticsStartUpCheck.h"
#include "sdk/services/SdkServices.h"

namespace engine {
template <>
struct EnumNames<AdNetworkPosition> {
  static std::span<const char* const> names() {
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static const char* const n[] = {"top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight", "centre"};
    return n;
  }
};
}  // namespace engine

namespace {
using engine::AdEvent;
using engine::AdEventKind;
using engine::AdFormat;
using engine::Log;

using Reg = engine::Registration<MediationSdk>;

constexpr float kLoadRetryDelaySeconds = 3.0f;
constexpr float kStartUpRetryRealSeconds = 5.0f;

// Skips an empty function, which would throw if it were called.
void callIfSet(const std::function<void()>& callback) {
  // A copy, so that a callback which asks for another rewarded ad (and so
  // replaces the stored one) does not destroy itself while it runs.
  if (const std::function<void()> call = callback) call();
}

}  // namespace

// Ties text names to members, fields first and then methods. The compiler does not compare the
// texts with the members, so a rename has to be made in both places. ShowRewarded(), which takes
// callbacks, is not listed.
void MediationSdk::registerType() {
  Reg("MediationSdk",
    {Reg::field("rectPosition", &MediationSdk::rectPosition), Reg::field("width", &MediationSdk::width),
     Reg::field("height", &MediationSdk::height), Reg::field("bannerPosition", &MediationSdk::bannerPosition),
     Reg::field("bannerPosition2", &MediationSdk::bannerPosition2), Reg::field("RectID", &MediationSdk::RectID),
     Reg::field("BannerID", &MediationSdk::BannerID), Reg::field("twoBanner", &MediationSdk::twoBanner),
     Reg::field("TestAds", &MediationSdk::TestAds), Reg::field("BannerID2", &MediationSdk::BannerID2),
     Reg::field("LoadingID", &MediationSdk::LoadingID), Reg::field("maxSdkKey", &MediationSdk::maxSdkKey),
     Reg::field("maxBannerID", &MediationSdk::maxBannerID), Reg::field("maxMrecID", &MediationSdk::maxMrecID),
     Reg::field("AppOpenID", &MediationSdk::AppOpenID), Reg::field("InterstitialID", &MediationSdk::InterstitialID),
     Reg::field("RewardedID", &MediationSdk::RewardedID)},
    {Reg::method("ShowInterstitial", &MediationSdk::ShowInterstitial),
     Reg::method("RequestRewarded", &MediationSdk::RequestRewarded),
     Reg::method("isRewardedAvailable", &MediationSdk::isRewardedAvailable),
     Reg::method("RequestInterstitial", &MediationSdk::RequestInterstitial),
     Reg::method("ShowMaxBanner", &MediationSdk::ShowMaxBanner),
     Reg::method("HideMaxBanner", &MediationSdk::HideMaxBanner),
     Reg::method("ShowMaxMREC", &MediationSdk::ShowMaxMREC), Reg::method("HideMaxMREC", &MediationSdk::HideMaxMREC),
     Reg::method("ShowOpenAdIfReady", &MediationSdk::ShowOpenAdIfReady),
     Reg::method("InitializeMaxAds", &MediationSdk::InitializeMaxAds),
     Reg::method("ShowAdmobBanner", &MediationSdk::ShowAdmobBanner),
     Reg::method("HideBanner", &MediationSdk::HideBanner),
     Reg::method("ShowAdmobMREC", &MediationSdk::ShowAdmobMREC),
     Reg::method("HideAdmobMREC", &MediationSdk::HideAdmobMREC),
     Reg::method("ShowAdmobInterstitial", &MediationSdk::ShowAdmobInterstitial)});
}

// Hands out the live list, so a caller subscribes by appending to it. Entries stay when the
// service object goes, because the list belongs to the app state.
std::vector<MediationSdk::CompleteRewarded>& MediationSdk::OnRewardedVideoCompletedEvent(engine::World& world) {
  return world.appState().get<AdServiceRegistry>().rewardedVideoCompleted;
}

// Returns the remembered service, or searches the world when there is none or it is being
// destroyed. The result may be null; a null is not kept as an answer, so the next call searches
// again.
MediationSdk* MediationSdk::instance(engine::World& world) {
  // A reference to the registry's pointer, so assigning to it updates what later calls and awake()
  // see.
  MediationSdk*& known = world.appState().get<AdServiceRegistry>().service;
  if (known && !known->object().isBeingDestroyed()) return known;
  known = world.findObjectOfType<MediationSdk>();
  if (known) world.dontDestroyOnLoad(known->object());
  return known;
}

void MediationSdk::awake() {
  MediationSdk*& known = world().appState().get<AdServiceRegistry>().service;
  // There are three cases: a free or dying slot is taken, a slot held by another service makes
  // this one leave, and a slot that already holds this one, because instance() found it earlier,
  // needs no change.
  if (!known || known->object().isBeingDestroyed()) {
    known = this;
    world().dontDestroyOnLoad(object());
  } else if (known != this) {
    // A second service would start the SDKs a second time and hear every
    // event twice, and its handlers would outlive its object: it leaves at once.
    world().destroy(object());
    return;
  }
  services_ = world().findSystem<engine::SdkServices>();
  if (!services_) {
    Log::shared().error("MediationSdk: the world has no SdkServices system; advertising is off");
    return;
  }
  // The order matters: the file fills the empty ids, test ids then replace the network's, and only
  // after that do the SDKs start and read them.
  takeUnsetSettingsFromFile();
  switchToTestAdUnits();
  startAdNetwork();
  InitializeMaxAds();
}

void MediationSdk::start() {
  if (services_) engine::AnalyticsStartUpCheck::run(services_->analytics());
}

// Only the return to the game counts. If no ad is ready then, the call loads one for a later
// return.
void MediationSdk::onApplicationPause(bool paused) {
  if (!paused) ShowOpenAdIfReady();
}

// The mediation handlers hold a plain pointer to this object, so they must go with it. The ad
// network's callbacks need no such step, since whileAlive() looks the component up on each call.
void MediationSdk::onDestroy() {
  unsubscribeAll();
  MediationSdk*& known = world().appState().get<AdServiceRegistry>().service;
  // A duplicate that awake() sent away must not clear the slot of the service that stays.
  if (known == this) known = nullptr;
}

// ---- settings -------------------------------------------------------------

void MediationSdk::takeUnsetSettingsFromFile() {
  const engine::SdkSettings& file = services_->settings();
  // Pairs each id field with its value in the settings file, so a new id needs only one more row
  // here.
  const std::pair<std::string MediationSdk::*, const std::string*> settings[] = {
      {&MediationSdk::maxSdkKey, &file.adMediation.sdkKey},
      {&MediationSdk::maxBannerID, &file.adMediation.adUnits.banner},
      {&MediationSdk::maxMrecID, &file.adMediation.adUnits.mediumRectangle},
      {&MediationSdk::AppOpenID, &file.adMediation.adUnits.appOpen},
      {&MediationSdk::InterstitialID, &file.adMediation.adUnits.interstitial},
      {&MediationSdk::RewardedID, &file.adMediation.adUnits.rewarded},
      {&MediationSdk::BannerID, &file.adNetwork.adUnits.banner1},
      {&MediationSdk::BannerID2, &file.adNetwork.adUnits.banner2},
      {&MediationSdk::RectID, &file.adNetwork.adUnits.mediumRectangle},
      {&MediationSdk::LoadingID, &file.adNetwork.adUnits.interstitial},
  };
  for (const auto& [field, value] : settings) {
    // A value already set on the component wins: a filled BannerID stays, while an empty BannerID2
    // takes banner2 from the file.
    if ((this->*field).empty()) this->*field = *value;
  }
}

// Replaces the ad network's four ids, even those set on the component; the mediation ids stay as
// they are.
void MediationSdk::switchToTestAdUnits() {
  if (!TestAds) return;
  const engine::AdNetworkSettings& network = services_->settings().adNetwork;
  BannerID = network.testBannerAdUnitId;
  BannerID2 = network.testBannerAdUnitId;
  // The rectangle shares the banners' test unit; its size comes from width and height when
  // ShowAdmobMREC() creates the view.
  RectID = network.testBannerAdUnitId;
  LoadingID = network.testInterstitialAdUnitId;
}

// ---- mediation start-up ---------------------------------------------------

void MediationSdk::InitializeMaxAds() {
  if (!services_) return;
  if (services_->internetReachable()) {
    engine::AdMediationSdk& sdk = services_->adMediation();
    // Subscribing comes before initialise(), so the event is heard even if it is raised during
    // that call.
    if (!initialisedSubscribed_) {
      // One subscription for the whole run, so a second start-up cannot set
      // the requests up twice per initialised event.
      subscriptions_.push_back(sdk.subscribeInitialised([this] { onMaxSdkInitialized(); }));
      initialisedSubscribed_ = true;
    }
    sdk.setSdkKey(maxSdkKey);
    sdk.initialise();
    return;
  }
  // Each offline attempt plans the next one and reports Offline again, so listeners may hear the
  // same outcome every five seconds until there is a connection.
  startRoutine(InitializeWithTimeDelay());
  reportStartUp(AdStartUp::Offline);
}

engine::Routine MediationSdk::InitializeWithTimeDelay() {
  // One waiting retry is enough: a further offline call while this one waits ends here at once.
  if (initializedCalled) co_return;
  initializedCalled = true;
  // Real time: a paused game must not hold back the ads' start-up.
  co_await engine::WaitRealSeconds{kStartUpRetryRealSeconds};
  // Must be cleared before the new attempt. If that is offline too, it starts this routine again,
  // which would return at the check above and end the retries.
  initializedCalled = false;
  InitializeMaxAds();
}

void MediationSdk::onMaxSdkInitialized() {
  Log::shared().info("MAX SDK Initialized");
  InitializeRequests();
}

// Runs on every initialised event: the handlers are subscribed the first time only, the requests
// go out each time. Each format's handlers are in place before its request, so an early answer is
// not lost.
void MediationSdk::InitializeRequests() {
  const bool subscribeHandlers = !requestHandlersSubscribed_;
  requestHandlersSubscribed_ = true;
  engine::AdMediationSdk& sdk = services_->adMediation();

  if (subscribeHandlers) {
    // These two handlers only track whether an ad covers the screen. Reloading after a close is
    // left to separate Hidden handlers below, so a Hidden event reaches two handlers per format.
    for (const AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded}) {
      subscribe(format, AdEventKind::Displayed, &MediationSdk::OnFullScreenAdDisplayedEvent);
      subscribe(format, AdEventKind::Hidden, &MediationSdk::OnFullScreenAdHiddenEvent);
    }
    subscribe(AdFormat::AppOpen, AdEventKind::Hidden, &MediationSdk::OnAppOpenDismissedEvent);
    subscribe(AdFormat::AppOpen, AdEventKind::RevenuePaid, &MediationSdk::OnAdRevenuePaidEvent);
  }
  sdk.loadAppOpen(AppOpenID);

  if (subscribeHandlers) {
    subscribe(AdFormat::Interstitial, AdEventKind::LoadFailed, &MediationSdk::OnInterstitialLoadFailedEvent);
    subscribe(AdFormat::Interstitial, AdEventKind::Hidden, &MediationSdk::OnInterstitialHiddenEvent);
    subscribe(AdFormat::Interstitial, AdEventKind::DisplayFailed,
              &MediationSdk::OnInterstitialAdFailedToDisplayEvent);
    subscribe(AdFormat::Interstitial, AdEventKind::RevenuePaid, &MediationSdk::OnAdRevenuePaidEvent);
  }
  RequestInterstitial();

  if (subscribeHandlers) {
    subscribe(AdFormat::Rewarded, AdEventKind::LoadFailed, &MediationSdk::OnRewardedAdLoadFailedEvent);
    subscribe(AdFormat::Rewarded, AdEventKind::Hidden, &MediationSdk::OnRewardedAdHiddenEvent);
    subscribe(AdFormat::Rewarded, AdEventKind::DisplayFailed, &MediationSdk::OnRewardedAdFailedToDisplayEvent);
    subscribe(AdFormat::Rewarded, AdEventKind::RewardReceived, &MediationSdk::OnRewardedAdReceivedRewardEvent);
    subscribe(AdFormat::Rewarded, AdEventKind::RevenuePaid, &MediationSdk::OnAdRevenuePaidEvent);
  }
  RequestRewarded();

  if (subscribeHandlers) {
    subscribe(AdFormat::Banner, AdEventKind::Loaded, &MediationSdk::OnBannerAdLoadedEvent);
    subscribe(AdFormat::Banner, AdEventKind::LoadFailed, &MediationSdk::OnBannerAdFailedEvent);
    subscribe(AdFormat::Banner, AdEventKind::RevenuePaid, &MediationSdk::OnAdRevenuePaidEvent);
  }
  LoadBanner();

  if (subscribeHandlers) {
    subscribe(AdFormat::MediumRectangle, AdEventKind::Loaded, &MediationSdk::OnMRecAdLoadedEvent);
    subscribe(AdFormat::MediumRectangle, AdEventKind::LoadFailed, &MediationSdk::OnMRecAdFailedEvent);
    subscribe(AdFormat::MediumRectangle, AdEventKind::RevenuePaid, &MediationSdk::OnAdRevenuePaidEvent);
  }
  LoadMREC();

  // Reported last, so a listener that shows a banner on this news finds it already created.
  reportStartUp(AdStartUp::Initialised);
}

// Wraps a member function for the SDK. The wrapper captures this, so its id is kept for
// unsubscribeAll().
void MediationSdk::subscribe(AdFormat format, AdEventKind kind, void (MediationSdk::*handler)(const AdEvent&)) {
  subscriptions_.push_back(services_->adMediation().subscribe(
      format, kind, [this, handler](const AdEvent& event) { (this->*handler)(event); }));
}

void MediationSdk::unsubscribeAll() {
  // Without services nothing was ever subscribed.
  if (!services_) return;
  for (const auto id : subscriptions_) services_->adMediation().unsubscribe(id);
  subscriptions_.clear();
}

// A late listener is told the latest outcome at once, if there is one. That happens before the id
// is returned, so the listener cannot use its own id during this first call.
int MediationSdk::listenToStartUp(StartUpListener listener) {
  const int id = startUpListeners_.add(std::move(listener));
  if (lastStartUp_) startUpListeners_.tellOne(id, *lastStartUp_);
  return id;
}

void MediationSdk::stopListeningToStartUp(int id) { startUpListeners_.remove(id); }

void MediationSdk::reportStartUp(AdStartUp outcome) {
  // Stored before telling: tell() runs over a copy of the list, so a listener added meanwhile
  // misses that round but gets the new outcome from listenToStartUp().
  lastStartUp_ = outcome;
  startUpListeners_.tell(outcome);
}

// Unlike start-up, there is always a state to tell, so a new listener is called at once even when
// no ad is showing.
int MediationSdk::listenToFullScreenAds(FullScreenListener listener) {
  const int id = fullScreenListeners_.add(std::move(listener));
  fullScreenListeners_.tellOne(id, fullScreenAdShowing());
  return id;
}

void MediationSdk::stopListeningToFullScreenAds(int id) { fullScreenListeners_.remove(id); }

// The SDK shows one full-screen ad at a time: a second show is refused with
// a display failure and changes nothing on screen, so only a display and a
// close move the state.
void MediationSdk::OnFullScreenAdDisplayedEvent(const AdEvent&) { setFullScreenAdShowing(mediationAdShowing_, true); }

void MediationSdk::OnFullScreenAdHiddenEvent(const AdEvent&) { setFullScreenAdShowing(mediationAdShowing_, false); }

// Sets the flag of one SDK, passed by reference, and tells listeners only if the overall answer
// changed. A second close in a row leaves it the same and is silent.
void MediationSdk::setFullScreenAdShowing(bool& which, bool showing) {
  const bool before = fullScreenAdShowing();
  which = showing;
  if (fullScreenAdShowing() != before) fullScreenListeners_.tell(fullScreenAdShowing());
}

// ---- mediation formats ----------------------------------------------------

void MediationSdk::RequestInterstitial() {
  if (services_) services_->adMediation().loadInterstitial(InterstitialID);
}

// Does nothing when no ad is ready, and requests none either; the event handlers keep the next one
// coming.
void MediationSdk::ShowInterstitial() {
  if (!services_) return;
  engine::AdMediationSdk& sdk = services_->adMediation();
  if (sdk.isInterstitialReady(InterstitialID)) sdk.showInterstitial(InterstitialID);
}

void MediationSdk::RequestRewarded() {
  if (services_) services_->adMediation().loadRewarded(RewardedID);
}

bool MediationSdk::isRewardedAvailable() { return services_ && services_->adMediation().isRewardedReady(RewardedID); }

// Keeps one pair of callbacks, which each call replaces, even one that finds no ad. Fail runs when
// no ad is ready at the time of the call; Success waits for the reward event.
void MediationSdk::ShowRewarded(std::function<void()> Success, std::function<void()> Fail) {
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (isRewardedAvailable()) {
    // Set before the show, so a reward or a failure reported during that call already finds it.
    rewardOwed_ = true;
    services_->adMediation().showRewarded(RewardedID);
    Log::shared().info("Rewarded Ad Shown...");
    return;
  }
  callIfSet(failAction);
  Log::shared().info("Rewarded Ad Not Ready...");
}

void MediationSdk::ShowOpenAdIfReady() {
  if (!services_) return;
  engine::AdMediationSdk& sdk = services_->adMediation();
  if (sdk.isAppOpenReady(AppOpenID)) {
    sdk.showAppOpen(AppOpenID);
  } else {
    sdk.loadAppOpen(AppOpenID);
  }
}

// Does not check services_, because its caller InitializeRequests() runs only from an event of the
// SDK that services_ provides.
void MediationSdk::LoadBanner() {
  engine::AdMediationSdk& sdk = services_->adMediation();
  sdk.createBanner(maxBannerID, engine::AdViewPosition::TopCentre);
  // Zero alpha leaves the area behind the banner transparent.
  sdk.setBannerBackgroundColour(maxBannerID, engine::RgbaColour{0.0f, 0.0f, 0.0f, 0.0f});
}

void MediationSdk::ShowMaxBanner() {
  if (services_) services_->adMediation().showBanner(maxBannerID);
}

void MediationSdk::HideMaxBanner() {
  if (services_) services_->adMediation().hideBanner(maxBannerID);
}

void MediationSdk::LoadMREC() {
  services_->adMediation().createMediumRectangle(maxMrecID, engine::AdViewPosition::BottomLeft);
}

void MediationSdk::ShowMaxMREC() {
  if (services_) services_->adMediation().showMediumRectangle(maxMrecID);
}

void MediationSdk::HideMaxMREC() {
  if (services_) services_->adMediation().hideMediumRectangle(maxMrecID);
}

// ---- mediation events -----------------------------------------------------

void MediationSdk::OnInterstitialLoadFailedEvent(const AdEvent& event) {
  Log::shared().info("Max Int Ad Load Failed: " + event.error.message);
  // The delay keeps a failing network from being asked again in a tight loop: each failure leads
  // to one new request three seconds later. The method is named as text, so the compiler will not
  // catch a rename.
  invoke("RequestInterstitial", kLoadRetryDelaySeconds);
}

void MediationSdk::OnInterstitialAdFailedToDisplayEvent(const AdEvent&) { RequestInterstitial(); }

void MediationSdk::OnInterstitialHiddenEvent(const AdEvent&) { RequestInterstitial(); }

void MediationSdk::OnRewardedAdLoadFailedEvent(const AdEvent& event) {
  Log::shared().info("Max Rewarded Ad Load Failed: " + event.error.message);
  invoke("RequestRewarded", kLoadRetryDelaySeconds);
}

// After any other error the ad was not shown, so a reward reported later must not pay. A new ad is
// requested in both cases.
void MediationSdk::OnRewardedAdFailedToDisplayEvent(const AdEvent& event) {
  // Refused because another ad is up: that ad may still pay.
  if (event.error.code != engine::AdErrorCode::FullScreenAdAlreadyShowing) rewardOwed_ = false;
  RequestRewarded();
}

// Leaves rewardOwed_ alone, because the reward may be reported after the close.
void MediationSdk::OnRewardedAdHiddenEvent(const AdEvent&) { RequestRewarded(); }

// Networks may report one reward twice, or late, after the ad has closed: a
// late report still pays, a second one for the same show does not.
void MediationSdk::OnRewardedAdReceivedRewardEvent(const AdEvent&) {
  if (!rewardOwed_) {
    Log::shared().info("Rewarded Ad: reward already granted for this ad, repeat ignored");
    return;
  }
  // Cleared before the callbacks run: one that calls ShowRewarded() sets it again for the next ad,
  // and clearing it afterwards would lose that reward.
  rewardOwed_ = false;
  callIfSet(successAction);
  // Loops over a copy, since a subscriber that appends to the list while it is called could move
  // the entries under the loop.
  for (const CompleteRewarded& subscriber : std::vector<CompleteRewarded>(OnRewardedVideoCompletedEvent(world()))) {
    callIfSet(subscriber);
  }
}

void MediationSdk::OnBannerAdLoadedEvent(const AdEvent&) { Log::shared().info("AppLovin Banner Ad Loaded"); }

void MediationSdk::OnBannerAdFailedEvent(const AdEvent& event) {
  Log::shared().info("AppLovin Banner Ad failed: " + event.error.message);
}

void MediationSdk::OnMRecAdLoadedEvent(const AdEvent&) { Log::shared().info("AppLovin MREC Ad Loaded"); }

void MediationSdk::OnMRecAdFailedEvent(const AdEvent&) { Log::shared().info("AppLovin MREC Ad failed"); }

void MediationSdk::OnAppOpenDismissedEvent(const AdEvent&) {
  if (services_) services_->adMediation().loadAppOpen(AppOpenID);
}

// Shared by all five mediation formats; the event's own info tells them apart in the analytics. It
// is reached only through subscriptions made on services_, hence no check.
void MediationSdk::OnAdRevenuePaidEvent(const AdEvent& event) {
  using engine::AnalyticsParameter;
  services_->analytics().logEvent("ad_impression", {AnalyticsParameter::text("ad_platform", "AppLovin"),
                                                    AnalyticsParameter::text("ad_source", event.info.networkName),
                                                    AnalyticsParameter::text("ad_unit_name", event.info.adUnitId),
                                                    AnalyticsParameter::text("ad_format", event.info.adFormat),
                                                    AnalyticsParameter::number("value", event.info.revenueUsd),
                                                    AnalyticsParameter::text("currency", "USD")});
}

// ---- ad-network SDK -------------------------------------------------------

template <class... Args>
std::function<void(Args...)> MediationSdk::whileAlive(void (MediationSdk::*method)(Args...)) {
  // Captures the component's id instead of this and looks it up on every call, so a callback that
  // arrives after the service is destroyed does nothing. The world is held by reference and has to
  // outlive the callback.
  return [&world = world(), id = id(), method](Args... args) {
    if (auto* self = dynamic_cast<MediationSdk*>(world.findComponent(id))) (self->*method)(args...);
  };
}

void MediationSdk::startAdNetwork() {
  auto started = whileAlive(&MediationSdk::onAdNetworkStarted);
  // The status is dropped: the arrival of the callback is what counts as started.
  services_->adNetwork().initialise([started](const engine::AdNetworkInitStatus&) { started(); });
}

void MediationSdk::onAdNetworkStarted() {
  Log::shared().info("Mobile Ads Initialized");
  // Must come before the load below, which returns at once while this is false.
  initSuccess = true;
  loadLoadingInterstitial();
}

void MediationSdk::ShowAdmobBanner() {
  // initSuccess becomes true only through a callback from services_, so passing this check also
  // means that services_ is set.
  if (!initSuccess) {
    Log::shared().info("Mobile Ads Initialization Failed");
    return;
  }
  RequestBanner1();
  if (twoBanner) RequestBanner2();
}

void MediationSdk::RequestBanner1() {
  bannerView = requestStandardBanner("Banner Ad 1 Req", bannerView, BannerID, bannerPosition);
}

void MediationSdk::RequestBanner2() {
  bannerView2 = requestStandardBanner("Banner Ad 2 Req", bannerView2, BannerID2, bannerPosition2);
}

// Replaces one banner: destroys the view in previous, then creates and loads a new one. The caller
// stores the returned id over the old one.
engine::BannerViewId MediationSdk::requestStandardBanner(const char* logLine,
                                                         std::optional<engine::BannerViewId>& previous,
                                                         const std::string& adUnitId,
                                                         engine::AdNetworkPosition position) {
  Log::shared().info(logLine);
  engine::AdNetworkSdk& sdk = services_->adNetwork();
  // A view that is only forgotten would stay on screen with nothing left to hide it.
  if (previous) sdk.destroyBannerView(*previous);
  const engine::BannerViewId view = sdk.createBannerView(adUnitId, engine::AdSize::standardBanner(), position);
  sdk.loadBannerView(view);
  return view;
}

void MediationSdk::HideBanner() {
  if (!bannerView || !services_) return;
  services_->adNetwork().hideBannerView(*bannerView);
  services_->adNetwork().destroyBannerView(*bannerView);
}

void MediationSdk::ShowAdmobMREC() {
  if (!initSuccess) {
    Log::shared().info("Mobile Ads Initialization Failed");
    return;
  }
  // A rectangle that already exists is kept, so repeated calls do not stack views on top of each
  // other.
  if (rectBannerView) return;
  engine::AdNetworkSdk& sdk = services_->adNetwork();
  rectBannerView = sdk.createBannerView(RectID, engine::AdSize::custom(width, height), rectPosition);
  sdk.loadBannerView(*rectBannerView);
  sdk.showBannerView(*rectBannerView);
}

void MediationSdk::HideAdmobMREC() {
  if (!rectBannerView || !services_) return;
  services_->adNetwork().destroyBannerView(*rectBannerView);
  // Forgetting the id is what lets the next ShowAdmobMREC() create a new view.
  rectBannerView.reset();
}

void MediationSdk::ShowAdmobInterstitial() {
  // The order of the tests matters: the last one uses services_ and the stored ad, which the first
  // two have found to be there.
  if (!services_ || !loadingIntAd || !services_->adNetwork().canShowInterstitial(*loadingIntAd)) {
    Log::shared().error("Interstitial Not Ready Yet");
    return;
  }
  Log::shared().info("Showing Interstitial");
  services_->adNetwork().showInterstitial(*loadingIntAd);
}

void MediationSdk::loadLoadingInterstitial() {
  if (!initSuccess) {
    Log::shared().info("Mobile Ads Initialization Failed");
    return;
  }
  engine::AdNetworkSdk& sdk = services_->adNetwork();
  // The old ad goes before the new one is asked for. Until the load callback stores the next,
  // loadingIntAd is empty and ShowAdmobInterstitial() refuses.
  if (loadingIntAd) {
    sdk.destroyInterstitial(*loadingIntAd);
    loadingIntAd.reset();
  }
  Log::shared().info("Loading Interstitial");
  sdk.loadInterstitial(LoadingID, whileAlive(&MediationSdk::onLoadingInterstitialLoaded));
}

void MediationSdk::onLoadingInterstitialLoaded(const engine::InterstitialLoadResult& result) {
  // A result counts as loaded only with an ad and without an error. The error itself may be
  // absent, so its message is read only when it is there.
  if (!result.ad || result.error) {
    Log::shared().error("nterstitial Failed To Load Ad With Error : " + (result.error ? result.error->message : ""));
    return;
  }
  Log::shared().info("Interstitial Loaded With Response : " + result.responseInfo);
  loadingIntAd = result.ad;
  engine::InterstitialAdHandlers handlers;
  // This handler and the next two only write to the log and capture nothing, so they need no
  // whileAlive(); the three after them change the service and do.
  handlers.onPaid = [](const engine::AdValue& value) {
    Log::shared().info("Interstitial Paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
  };
  handlers.onImpressionRecorded = [] { Log::shared().info("Interstitial Recorded Impression."); };
  handlers.onClicked = [] { Log::shared().info("Interstitial Was Clicked."); };
  handlers.onFullScreenOpened = whileAlive(&MediationSdk::onLoadingInterstitialOpened);
  handlers.onFullScreenClosed = whileAlive(&MediationSdk::onLoadingInterstitialClosed);
  handlers.onFullScreenFailed = whileAlive(&MediationSdk::onLoadingInterstitialFailed);
  services_->adNetwork().setInterstitialHandlers(*result.ad, std::move(handlers));
}

void MediationSdk::onLoadingInterstitialOpened() {
  Log::shared().info("Interstitial Full Ccreen Content Opened.");
  setFullScreenAdShowing(networkAdShowing_, true);
}

// Listeners hear of the close first; then the shown ad is destroyed and its successor requested.
void MediationSdk::onLoadingInterstitialClosed() {
  Log::shared().info("Interstitial Full Screen Content Closed.");
  setFullScreenAdShowing(networkAdShowing_, false);
  loadLoadingInterstitial();
}

void MediationSdk::onLoadingInterstitialFailed(const engine::AdError& error) {
  Log::shared().error("Interstitial Failed To Open Full Screen Content With Error : " + error.message);
  // If the ad failed before it opened, the flag is already false and listeners hear nothing.
  setFullScreenAdShowing(networkAdShowing_, false);
  loadLoadingInterstitial();
}
