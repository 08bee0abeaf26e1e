/*
 * Answers ad requests without a network: calls either change state at once or put a finish step on
 * a timeline, and the finish steps decide the outcome from the settings, the reachability check
 * and a seeded random source. Start-up and interstitial results travel back as queued handler
 * calls, while a banner's result is only written into its stored state. update() drives both
 * halves, first the timeline and then the event queue, so an answer produced by a due step is
 * already queued when events are raised. Loads are refused until start-up has finished. Delayed
 * work holds ids rather than pointers, because a banner or interstitial may be destroyed while it
 * waits.
 */
#include "sdk/simulation/SimulatedAdNetworkSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <stdexcept>

#include "platform/log/Log.h"

namespace engine {

namespace {

constexpr const char* kLogPrefix = "Ad-network SDK: ";
constexpr const char* kNetworkName = "Simulated Ad Network";

std::string describeBannerView(BannerViewId view) {
  return "banner view " + std::to_string(static_cast<std::uint32_t>(view));
}

}  // namespace

// The seed is read from the member settings_, not from the parameter, which has been moved from by
// then. This relies on settings_ being declared before random_ in the class.
SimulatedAdNetworkSdk::SimulatedAdNetworkSdk(AdNetworkSettings settings, std::function<bool()> internetReachable)
    : settings_(std::move(settings)),
      internetReachable_(std::move(internetReachable)),
      random_(settings_.randomSeed) {
  // An empty std::function would otherwise throw only when first called, which is in the middle of
  // start-up or a load.
  if (!internetReachable_) throw std::invalid_argument("the ad-network SDK needs a reachability check");
}

// ---- start-up -------------------------------------------------------------

void SimulatedAdNetworkSdk::initialise(InitialisationHandler onComplete) {
  // A late caller still gets its answer through the queue, never from inside this call. The
  // reachability in the status is taken now, not when the event is raised.
  if (startUp_ == StartUp::Initialised) {
    events_.post([onComplete = std::move(onComplete), status = AdNetworkInitStatus{internetReachable_()}] {
      if (onComplete) onComplete(status);
    });
    return;
  }
  // Callers that arrive during start-up join the list and share the one scheduled finish, so a
  // second call does not restart the latency.
  waitingForStartUp_.push_back(std::move(onComplete));
  if (startUp_ == StartUp::Initialising) return;
  startUp_ = StartUp::Initialising;
  timeline_.schedule(settings_.initialiseLatencySeconds, [this] { finishInitialise(); });
}

// Start-up completes whether or not the internet is reachable; reachability is only reported in
// the status. Every waiting handler receives the same reading.
void SimulatedAdNetworkSdk::finishInitialise() {
  startUp_ = StartUp::Initialised;
  const AdNetworkInitStatus status{internetReachable_()};
  std::vector<InitialisationHandler> handlers;
  handlers.swap(waitingForStartUp_);
  for (auto& handler : handlers) {
    events_.post([handler = std::move(handler), status] {
      if (handler) handler(status);
    });
  }
}

bool SimulatedAdNetworkSdk::isInitialised() const { return startUp_ == StartUp::Initialised; }

// ---- requests ---------------------------------------------------------------

std::optional<AdError> SimulatedAdNetworkSdk::refuseLoad(const std::string& adUnitId) const {
  // The empty id is tested first, so it gives InvalidRequest even before start-up has finished.
  if (adUnitId.empty()) return AdError::of(AdErrorCode::InvalidRequest);
  if (startUp_ != StartUp::Initialised) return AdError::of(AdErrorCode::NotInitialised);
  return std::nullopt;
}

// Returns nullopt for a fill. An offline answer and a test ad unit both return before the random
// draw, so neither shifts the sequence that later draws see.
std::optional<AdError> SimulatedAdNetworkSdk::answerRequest(const std::string& adUnitId, double fillRate) {
  if (!internetReachable_()) return AdError::of(AdErrorCode::NoNetwork);
  if (settings_.isTestAdUnit(adUnitId)) return std::nullopt;
  if (!random_.chance(fillRate)) return AdError::of(AdErrorCode::NoFill);
  return std::nullopt;
}

// ---- banner views -------------------------------------------------------------

BannerViewId SimulatedAdNetworkSdk::createBannerView(const std::string& adUnitId, AdSize size,
                                                     AdNetworkPosition position) {
  BannerViewState& view = bannerViews_.emplace_back();
  // Ids count up from 1 instead of reusing those of destroyed views, so a load still pending for a
  // destroyed view cannot land on a newer one.
  view.id = BannerViewId{nextBannerViewId_++};
  view.adUnitId = adUnitId;
  view.size = size;
  view.position = position;
  view.testAd = settings_.isTestAdUnit(adUnitId);
  return view.id;
}

// The pointer refers into a vector, so creating or destroying a view can invalidate it. Use it at
// once and keep the id for anything later.
BannerViewState* SimulatedAdNetworkSdk::findBannerView(BannerViewId id) {
  const auto found = std::find_if(bannerViews_.begin(), bannerViews_.end(),
                                  [&](const BannerViewState& view) { return view.id == id; });
  if (found != bannerViews_.end()) return &*found;
  Log::shared().info(std::string(kLogPrefix) + describeBannerView(id) + " does not exist (destroyed?)");
  return nullptr;
}

void SimulatedAdNetworkSdk::loadBannerView(BannerViewId id) {
  BannerViewState* view = findBannerView(id);
  // A second load while one is pending is dropped, which keeps at most one request in flight per
  // view.
  if (!view || view->loading) return;
  auto refusal = refuseLoad(view->adUnitId);
  if (!refusal && (view->size.widthDp <= 0 || view->size.heightDp <= 0)) {
    refusal = AdError::of(AdErrorCode::InvalidRequest);
  }
  // A refusal is recorded immediately, without the load latency, and leaves loaded alone.
  if (refusal) {
    view->lastLoadError = refusal;
    return;
  }
  view->loading = true;
  timeline_.schedule(settings_.banner.loadLatencySeconds, [this, id] { finishBannerLoad(id); });
}

void SimulatedAdNetworkSdk::finishBannerLoad(BannerViewId id) {
  // Searched here rather than through findBannerView, which would log a missing view; destruction
  // during a load is an expected case.
  const auto found = std::find_if(bannerViews_.begin(), bannerViews_.end(),
                                  [&](const BannerViewState& view) { return view.id == id; });
  if (found == bannerViews_.end()) return;  // destroyed while loading
  found->loading = false;
  // A fill stores nullopt, which also clears the error of an earlier attempt.
  found->lastLoadError = answerRequest(found->adUnitId, settings_.banner.fillRate);
  // A failed reload keeps the ad the view already shows.
  if (!found->lastLoadError) found->loaded = true;
}

// Visibility is independent of loading: a view may be marked shown before it has an ad.
void SimulatedAdNetworkSdk::showBannerView(BannerViewId id) {
  if (BannerViewState* view = findBannerView(id)) view->shown = true;
}

void SimulatedAdNetworkSdk::hideBannerView(BannerViewId id) {
  if (BannerViewState* view = findBannerView(id)) view->shown = false;
}

void SimulatedAdNetworkSdk::destroyBannerView(BannerViewId id) {
  std::erase_if(bannerViews_, [&](const BannerViewState& view) { return view.id == id; });
}

std::vector<BannerViewState> SimulatedAdNetworkSdk::bannerViews() const { return bannerViews_; }

// ---- interstitials --------------------------------------------------------------

void SimulatedAdNetworkSdk::loadInterstitial(const std::string& adUnitId, InterstitialLoadHandler onComplete) {
  if (const auto refusal = refuseLoad(adUnitId)) {
    // The refusal skips the latency but still goes through the queue, so the caller's handler does
    // not run inside loadInterstitial.
    events_.post([onComplete = std::move(onComplete), result = InterstitialLoadResult{{}, refusal, {}}] {
      if (onComplete) onComplete(result);
    });
    return;
  }
  // The ad unit id is captured by copy because the caller's string may be gone when the step runs.
  timeline_.schedule(settings_.interstitial.loadLatencySeconds,
                     [this, adUnitId, onComplete = std::move(onComplete)] {
                       finishInterstitialLoad(adUnitId, onComplete);
                     });
}

void SimulatedAdNetworkSdk::finishInterstitialLoad(const std::string& adUnitId,
                                                   const InterstitialLoadHandler& onComplete) {
  InterstitialLoadResult result;
  result.error = answerRequest(adUnitId, settings_.interstitial.fillRate);
  if (!result.error) {
    // Only a fill uses up an id: a fill, a no-fill and another fill yield ids 1 and 2.
    const InterstitialAdId id{nextInterstitialId_++};
    Interstitial& ad = interstitials_[id];
    ad.adUnitId = adUnitId;
    ad.testAd = settings_.isTestAdUnit(adUnitId);
    // Revenue is fixed at load time and later reported by showInterstitial. A test ad earns 0 and
    // takes no draw.
    ad.revenueUsd = ad.testAd ? 0.0
                              : random_.between(settings_.interstitial.revenueMinUsd,
                                                settings_.interstitial.revenueMaxUsd);
    result.ad = id;
    result.responseInfo = "response " + std::to_string(static_cast<std::uint32_t>(id)) + " from " +
                          kNetworkName + " for ad unit " + adUnitId + (ad.testAd ? " (test ad)" : "");
  }
  // The ad is already in the map when this event is raised, so the load handler can set its
  // handlers and show it straight away.
  events_.post([onComplete, result = std::move(result)] {
    if (onComplete) onComplete(result);
  });
}

void SimulatedAdNetworkSdk::setInterstitialHandlers(InterstitialAdId id, InterstitialAdHandlers handlers) {
  const auto found = interstitials_.find(id);
  if (found != interstitials_.end()) found->second.handlers = std::move(handlers);
}

// Looks at this ad alone. It can return true while another interstitial is up, in which case
// showInterstitial reports FullScreenAdAlreadyShowing.
bool SimulatedAdNetworkSdk::canShowInterstitial(InterstitialAdId id) const {
  const auto found = interstitials_.find(id);
  return found != interstitials_.end() && !found->second.used;
}

void SimulatedAdNetworkSdk::postInterstitialEvent(InterstitialAdId id, HandlerCall call) {
  events_.post([this, id, call = std::move(call)] {
    const auto found = interstitials_.find(id);
    if (found == interstitials_.end()) return;
    // A copy, so that a handler destroying the ad does not destroy itself.
    const InterstitialAdHandlers handlers = found->second.handlers;
    call(handlers);
  });
}

void SimulatedAdNetworkSdk::failShow(InterstitialAdId id, AdErrorCode code) {
  postInterstitialEvent(id, [error = AdError::of(code)](const InterstitialAdHandlers& handlers) {
    if (handlers.onFullScreenFailed) handlers.onFullScreenFailed(error);
  });
}

void SimulatedAdNetworkSdk::showInterstitial(InterstitialAdId id) {
  const auto found = interstitials_.find(id);
  if (found == interstitials_.end()) {
    Log::shared().info(std::string(kLogPrefix) + "interstitial " +
                       std::to_string(static_cast<std::uint32_t>(id)) + " does not exist (destroyed?)");
    return;
  }
  Interstitial& ad = found->second;
  // Tested before showing_, so showing the ad that is already on screen reports AdNotReady.
  if (ad.used) {
    failShow(id, AdErrorCode::AdNotReady);
    return;
  }
  // This refusal does not mark the ad as used, so it can be shown once the other one has gone.
  if (showing_) {
    failShow(id, AdErrorCode::FullScreenAdAlreadyShowing);
    return;
  }
  // Set before the draw, so a display failure spends the ad too and a new one must be loaded.
  ad.used = true;
  if (random_.chance(settings_.displayFailureRate)) {
    failShow(id, AdErrorCode::DisplayFailed);
    return;
  }

  showing_ = Showing{id};
  // The value is in millionths of a dollar, rounded to the nearest: 0.0125 USD becomes 12500.
  const AdValue paid{std::llround(ad.revenueUsd * 1'000'000.0), "USD"};
  postInterstitialEvent(id, [](const InterstitialAdHandlers& handlers) {
    if (handlers.onFullScreenOpened) handlers.onFullScreenOpened();
  });
  postInterstitialEvent(id, [](const InterstitialAdHandlers& handlers) {
    if (handlers.onImpressionRecorded) handlers.onImpressionRecorded();
  });
  postInterstitialEvent(id, [paid](const InterstitialAdHandlers& handlers) {
    if (handlers.onPaid) handlers.onPaid(paid);
  });
}

bool SimulatedAdNetworkSdk::closeShownInterstitial() {
  if (!showing_) return false;
  // Posted before the reset because the id is read from showing_. The ad stays in the map after
  // closing, since the queued event needs its handlers, until destroyInterstitial removes it.
  postInterstitialEvent(showing_->id, [](const InterstitialAdHandlers& handlers) {
    if (handlers.onFullScreenClosed) handlers.onFullScreenClosed();
  });
  showing_.reset();
  return true;
}

bool SimulatedAdNetworkSdk::clickShownInterstitial() {
  // One showing accepts one click; the flag starts afresh with the next Showing.
  if (!showing_ || showing_->clicked) return false;
  showing_->clicked = true;
  postInterstitialEvent(showing_->id, [](const InterstitialAdHandlers& handlers) {
    if (handlers.onClicked) handlers.onClicked();
  });
  return true;
}

void SimulatedAdNetworkSdk::destroyInterstitial(InterstitialAdId id) {
  // A destroyed ad leaves the screen at once and raises nothing more.
  if (showing_ && showing_->id == id) showing_.reset();
  // Events still queued for this id now find no entry and do nothing. Clearing showing_ along with
  // the entry keeps the lookup in shownInterstitial valid.
  interstitials_.erase(id);
}

std::optional<ShownInterstitial> SimulatedAdNetworkSdk::shownInterstitial() const {
  if (!showing_) return std::nullopt;
  const Interstitial& ad = interstitials_.at(showing_->id);
  return ShownInterstitial{showing_->id, ad.adUnitId, showing_->secondsShown, ad.testAd};
}

// ---- the frame ----------------------------------------------------------------

void SimulatedAdNetworkSdk::update(double realDeltaSeconds) {
  // The time added is the delta the timeline accepted, so a negative or non-finite frame adds 0.
  // It is added before events are raised, so an ad shown from a handler starts at 0 and is not
  // charged for the frame just past.
  const double elapsed = timeline_.advance(realDeltaSeconds);
  if (showing_) showing_->secondsShown += elapsed;
  events_.raiseAll();
}

}  // namespace engine
