/*
 * Plays a mediation SDK on simulated time. Requests put their answer on timeline_; update()
 * advances it, moves the shown ad and the ad views on by the time it returns, and raises the
 * queued events last, so a caller hears a result from update() and not from its own call.
 * Full-screen ads sit in slots keyed by format and ad unit, are used up by one show and appear one
 * at a time, while banners and medium rectangles are lasting views that refresh. Calls need an
 * order: the key, then initialise(), then loads, since a load before start-up has finished fails.
 */
#include "sdk/simulation/SimulatedAdMediationSdk.h"

#include <algorithm>
#include <stdexcept>

#include "platform/log/Log.h"

namespace engine {

namespace {

constexpr const char* kLogPrefix = "Ad mediation SDK: ";

// The standard sizes of the two view formats, in density-independent points.
constexpr int kBannerWidthDp = 320;
constexpr int kBannerHeightDp = 50;
constexpr int kMediumRectangleWidthDp = 300;
constexpr int kMediumRectangleHeightDp = 250;

// Only the ad view functions call this, so a format other than Banner is taken to be a medium
// rectangle.
const char* viewName(AdFormat format) {
  return format == AdFormat::Banner ? "banner" : "medium rectangle";
}

}  // namespace

// random_ is seeded from the member settings_, because the parameter has been moved from by then.
// That relies on settings_ being declared before random_ in the class.
SimulatedAdMediationSdk::SimulatedAdMediationSdk(AdMediationSettings settings,
                                                 std::function<bool()> internetReachable)
    : settings_(std::move(settings)),
      internetReachable_(std::move(internetReachable)),
      random_(settings_.randomSeed) {
  if (!internetReachable_) throw std::invalid_argument("the ad mediation SDK needs a reachability check");
  // answerRequest() picks a name with index(), which needs a positive count.
  if (settings_.networkNames.empty()) throw std::invalid_argument("the ad mediation SDK needs a network name");
}

// ---- start-up -------------------------------------------------------------

AdMediationSdk::SubscriptionId SimulatedAdMediationSdk::subscribeInitialised(InitialisedHandler handler) {
  // Both kinds of subscription draw from this one counter, so an id is never in both maps and
  // unsubscribe() can erase it from each without knowing its kind.
  const SubscriptionId id = nextSubscriptionId_++;
  initialisedHandlers_.emplace(id, std::move(handler));
  return id;
}

void SimulatedAdMediationSdk::setSdkKey(const std::string& sdkKey) { sdkKey_ = sdkKey; }

void SimulatedAdMediationSdk::initialise() {
  // A refused start-up raises no event; the caller can tell only from the log or from
  // isInitialised().
  if (sdkKey_.empty()) {
    Log::shared().error(std::string(kLogPrefix) + "initialise refused: no SDK key was set");
    return;
  }
  switch (startUp_) {
    case StartUp::Initialised:
      // A real SDK answers a repeated start-up at once; it is already running.
      events_.post([this] { raiseInitialised(); });
      return;
    case StartUp::Initialising:
      return;  // the attempt under way answers for this call too
    case StartUp::NotStarted:
      if (!internetReachable_()) {
        Log::shared().info(std::string(kLogPrefix) + "initialisation needs an internet connection");
        return;
      }
      startUp_ = StartUp::Initialising;
      timeline_.schedule(settings_.initialiseLatencySeconds, [this] { finishInitialise(); });
      return;
  }
}

void SimulatedAdMediationSdk::finishInitialise() {
  if (!internetReachable_()) {
    // Without this step back the state would stay Initialising, and each later initialise() would
    // return without trying again.
    startUp_ = StartUp::NotStarted;
    Log::shared().info(std::string(kLogPrefix) + "initialisation lost the internet connection");
    return;
  }
  // Set before the event is raised, so a handler can start loads from inside its own call:
  // refuseLoad() already sees Initialised.
  startUp_ = StartUp::Initialised;
  events_.post([this] { raiseInitialised(); });
}

bool SimulatedAdMediationSdk::isInitialised() const { return startUp_ == StartUp::Initialised; }

// ---- subscriptions and events ---------------------------------------------

AdMediationSdk::SubscriptionId SimulatedAdMediationSdk::subscribe(AdFormat format, AdEventKind kind,
                                                                  AdEventHandler handler) {
  const SubscriptionId id = nextSubscriptionId_++;
  adHandlers_.emplace(id, AdSubscription{format, kind, std::move(handler)});
  return id;
}

// An id that is unknown or already removed has no effect. Events still queued no longer reach the
// handler, since raise() looks handlers up at delivery.
void SimulatedAdMediationSdk::unsubscribe(SubscriptionId id) {
  initialisedHandlers_.erase(id);
  adHandlers_.erase(id);
}

// Queues a copy of everything the event holds, so the caller's ad or view may change or go away
// before update() delivers it. Handlers are not chosen here but in raise(), so one subscribed
// after the post and before delivery still gets the event.
void SimulatedAdMediationSdk::post(AdEventKind kind, AdFormat format, const std::string& adUnitId,
                                   AdInfo info, AdError error) {
  AdEvent event{kind, format, adUnitId, std::move(info), std::move(error), {}};
  if (kind == AdEventKind::RewardReceived) event.reward = {settings_.rewardLabel, settings_.rewardAmount};
  events_.post([this, event = std::move(event)] { raise(event); });
}

void SimulatedAdMediationSdk::raise(const AdEvent& event) {
  // Handlers may subscribe or unsubscribe others (or themselves) while the
  // event is raised: walk a list of ids, skip those removed meanwhile, and call
  // a copy so that a handler removing itself does not destroy what is running.
  std::vector<SubscriptionId> ids;
  // The map is ordered by id and ids only grow, so handlers run in the order they subscribed. One
  // added during this event is not in the list and waits for the next.
  for (const auto& [id, subscription] : adHandlers_) {
    if (subscription.format == event.format && subscription.kind == event.kind) ids.push_back(id);
  }
  for (SubscriptionId id : ids) {
    const auto found = adHandlers_.find(id);
    if (found == adHandlers_.end() || !found->second.handler) continue;
    const AdEventHandler handler = found->second.handler;
    handler(event);
  }
}

// Walks ids and calls copies for the same reason as raise(): a handler may change the map while it
// runs.
void SimulatedAdMediationSdk::raiseInitialised() {
  std::vector<SubscriptionId> ids;
  for (const auto& entry : initialisedHandlers_) ids.push_back(entry.first);
  for (SubscriptionId id : ids) {
    const auto found = initialisedHandlers_.find(id);
    if (found == initialisedHandlers_.end() || !found->second) continue;
    const InitialisedHandler handler = found->second;
    handler();
  }
}

// ---- requests ---------------------------------------------------------------

std::optional<AdError> SimulatedAdMediationSdk::refuseLoad(const std::string& adUnitId) const {
  // Tested first, so an empty ad unit gives InvalidRequest even before start-up. Being offline is
  // no reason to refuse here; it shows when the request answers.
  if (adUnitId.empty()) return AdError::of(AdErrorCode::InvalidRequest);
  if (startUp_ != StartUp::Initialised) return AdError::of(AdErrorCode::NotInitialised);
  return std::nullopt;
}

// The number and order of draws are part of what a seed reproduces: none when offline, one for a
// no-fill, three for a fill (fill, network, revenue). Adding or reordering a draw changes the
// later results of the same seed.
std::variant<AdInfo, AdError> SimulatedAdMediationSdk::answerRequest(AdFormat format,
                                                                     const std::string& adUnitId) {
  if (!internetReachable_()) return AdError::of(AdErrorCode::NoNetwork);
  const AdFormatSettings& formatSettings = settings_.format(format);
  // With a fill rate of 0.8 a draw of 0.75 fills and a draw of 0.8 does not.
  if (!random_.chance(formatSettings.fillRate)) return AdError::of(AdErrorCode::NoFill);
  AdInfo ad;
  ad.adUnitId = adUnitId;
  ad.adFormat = std::string(adFormatLabel(format));
  // With three names a draw of 0.5 gives 1.5, cut to index 1, the second name.
  ad.networkName = settings_.networkNames[random_.index(settings_.networkNames.size())];
  ad.revenueUsd = random_.between(formatSettings.revenueMinUsd, formatSettings.revenueMaxUsd);
  return ad;
}

// ---- full-screen formats ------------------------------------------------------

void SimulatedAdMediationSdk::loadInterstitial(const std::string& adUnitId) {
  loadFullScreen(AdFormat::Interstitial, adUnitId);
}
bool SimulatedAdMediationSdk::isInterstitialReady(const std::string& adUnitId) const {
  return isFullScreenReady(AdFormat::Interstitial, adUnitId);
}
void SimulatedAdMediationSdk::showInterstitial(const std::string& adUnitId) {
  showFullScreen(AdFormat::Interstitial, adUnitId);
}
void SimulatedAdMediationSdk::loadRewarded(const std::string& adUnitId) {
  loadFullScreen(AdFormat::Rewarded, adUnitId);
}
bool SimulatedAdMediationSdk::isRewardedReady(const std::string& adUnitId) const {
  return isFullScreenReady(AdFormat::Rewarded, adUnitId);
}
void SimulatedAdMediationSdk::showRewarded(const std::string& adUnitId) {
  showFullScreen(AdFormat::Rewarded, adUnitId);
}
void SimulatedAdMediationSdk::loadAppOpen(const std::string& adUnitId) {
  loadFullScreen(AdFormat::AppOpen, adUnitId);
}
bool SimulatedAdMediationSdk::isAppOpenReady(const std::string& adUnitId) const {
  return isFullScreenReady(AdFormat::AppOpen, adUnitId);
}
void SimulatedAdMediationSdk::showAppOpen(const std::string& adUnitId) {
  showFullScreen(AdFormat::AppOpen, adUnitId);
}

void SimulatedAdMediationSdk::loadFullScreen(AdFormat format, const std::string& adUnitId) {
  // A refused load returns before the slot is touched, so no slot is created or changed for it.
  if (const auto refusal = refuseLoad(adUnitId)) {
    post(AdEventKind::LoadFailed, format, adUnitId, {}, *refusal);
    return;
  }
  // The first request for a key creates its slot as Idle. A repeated request, while loading or
  // once ready, is dropped without an event.
  FullScreenSlot& slot = fullScreenSlots_[{format, adUnitId}];
  // One request per ad unit at a time; a loaded ad stays until it is shown.
  if (slot.state != LoadState::Idle) return;
  slot.state = LoadState::Loading;
  // The key is copied into the callback because adUnitId is the caller's string and may be gone
  // when the latency is over.
  timeline_.schedule(settings_.format(format).loadLatencySeconds,
                     [this, key = AdKey{format, adUnitId}] { finishFullScreenLoad(key); });
}

void SimulatedAdMediationSdk::finishFullScreenLoad(const AdKey& key) {
  FullScreenSlot& slot = fullScreenSlots_[key];
  auto answer = answerRequest(key.first, key.second);
  if (auto* ad = std::get_if<AdInfo>(&answer)) {
    // The slot is Ready before Loaded is delivered, so a handler can show the ad straight away.
    slot = {LoadState::Ready, *ad};
    post(AdEventKind::Loaded, key.first, key.second, *ad);
  } else {
    // Back to Idle, so the next load is accepted. Nothing here retries by itself; that is up to
    // the caller.
    slot = {};
    post(AdEventKind::LoadFailed, key.first, key.second, {}, std::get<AdError>(answer));
  }
}

bool SimulatedAdMediationSdk::isFullScreenReady(AdFormat format, const std::string& adUnitId) const {
  // Uses find() rather than [] so that asking about an ad unit does not create a slot for it.
  const auto found = fullScreenSlots_.find({format, adUnitId});
  return found != fullScreenSlots_.end() && found->second.state == LoadState::Ready;
}

void SimulatedAdMediationSdk::showFullScreen(AdFormat format, const std::string& adUnitId) {
  // Comes before the slot is looked at, so an ad refused because another is up stays loaded and
  // can be shown later.
  if (showing_) {
    post(AdEventKind::DisplayFailed, format, adUnitId, {}, AdError::of(AdErrorCode::FullScreenAdAlreadyShowing));
    return;
  }
  const auto found = fullScreenSlots_.find({format, adUnitId});
  if (found == fullScreenSlots_.end() || found->second.state != LoadState::Ready) {
    post(AdEventKind::DisplayFailed, format, adUnitId, {}, AdError::of(AdErrorCode::AdNotReady));
    return;
  }
  // A loaded ad is used once, whether it displays or not.
  const AdInfo ad = found->second.ad;
  // The ad is copied out above because this clears it. The slot is Idle from here on, so the same
  // ad unit can load its next ad while this one is still on screen.
  found->second = {};
  if (random_.chance(settings_.displayFailureRate)) {
    post(AdEventKind::DisplayFailed, format, adUnitId, ad, AdError::of(AdErrorCode::DisplayFailed));
    return;
  }
  showing_ = ShowingAd{format, ad};
  // Events are delivered in posting order, so Displayed arrives before RevenuePaid. Revenue is
  // paid for the display itself, whether or not a reward follows.
  post(AdEventKind::Displayed, format, adUnitId, ad);
  post(AdEventKind::RevenuePaid, format, adUnitId, ad);
}

void SimulatedAdMediationSdk::advanceShownAd(double seconds) {
  if (!showing_) return;
  showing_->secondsWatched += seconds;
  // rewardGranted keeps the reward to one per showing, since the total stays past the duration on
  // later frames. With a duration of 30, the frame that takes the total from 29.99 to 30.01 grants
  // it, and closing at 29.99 earns nothing.
  if (showing_->format == AdFormat::Rewarded && !showing_->rewardGranted &&
      showing_->secondsWatched >= settings_.rewardedDurationSeconds) {
    showing_->rewardGranted = true;
    post(AdEventKind::RewardReceived, showing_->format, showing_->ad.adUnitId, showing_->ad);
  }
}

bool SimulatedAdMediationSdk::closeShownAd() {
  if (!showing_) return false;
  // Posted before the reset because it reads showing_. After the reset another ad can be shown at
  // once, even though Hidden is delivered only by the next update().
  post(AdEventKind::Hidden, showing_->format, showing_->ad.adUnitId, showing_->ad);
  showing_.reset();
  return true;
}

std::optional<ShownFullScreenAd> SimulatedAdMediationSdk::shownFullScreenAd() const {
  if (!showing_) return std::nullopt;
  ShownFullScreenAd shown;
  shown.format = showing_->format;
  shown.adUnitId = showing_->ad.adUnitId;
  shown.networkName = showing_->ad.networkName;
  shown.secondsWatched = showing_->secondsWatched;
  shown.rewardGranted = showing_->rewardGranted;
  // Filled in only while a reward is still to come: with a duration of 30 and 12 seconds watched
  // it is 18. Otherwise the field keeps its default.
  if (showing_->format == AdFormat::Rewarded && !showing_->rewardGranted) {
    shown.secondsUntilReward = std::max(0.0, settings_.rewardedDurationSeconds - showing_->secondsWatched);
  }
  return shown;
}

// ---- banners and medium rectangles --------------------------------------------

void SimulatedAdMediationSdk::createBanner(const std::string& adUnitId, AdViewPosition position) {
  createAdView(AdFormat::Banner, adUnitId, position);
}
void SimulatedAdMediationSdk::setBannerBackgroundColour(const std::string& adUnitId, RgbaColour colour) {
  // Without a banner for this ad unit the colour is dropped, so createBanner() has to come first.
  if (AdView* view = findAdView(AdFormat::Banner, adUnitId)) view->background = colour;
}
void SimulatedAdMediationSdk::showBanner(const std::string& adUnitId) {
  setAdViewShown(AdFormat::Banner, adUnitId, true);
}
void SimulatedAdMediationSdk::hideBanner(const std::string& adUnitId) {
  setAdViewShown(AdFormat::Banner, adUnitId, false);
}
void SimulatedAdMediationSdk::createMediumRectangle(const std::string& adUnitId, AdViewPosition position) {
  createAdView(AdFormat::MediumRectangle, adUnitId, position);
}
void SimulatedAdMediationSdk::showMediumRectangle(const std::string& adUnitId) {
  setAdViewShown(AdFormat::MediumRectangle, adUnitId, true);
}
void SimulatedAdMediationSdk::hideMediumRectangle(const std::string& adUnitId) {
  setAdViewShown(AdFormat::MediumRectangle, adUnitId, false);
}

// A new view is hidden but asks for its ad at once, so one may be ready by the time it is shown.
// An empty ad unit raises LoadFailed, while a second create for the same format and ad unit is
// only logged and leaves the old position in place.
void SimulatedAdMediationSdk::createAdView(AdFormat format, const std::string& adUnitId,
                                           AdViewPosition position) {
  if (adUnitId.empty()) {
    post(AdEventKind::LoadFailed, format, adUnitId, {}, AdError::of(AdErrorCode::InvalidRequest));
    return;
  }
  if (findAdView(format, adUnitId)) {
    Log::shared().info(std::string(kLogPrefix) + "ad unit " + adUnitId + " already has a " + viewName(format));
    return;
  }
  AdView& view = adViews_.emplace_back();
  view.format = format;
  view.adUnitId = adUnitId;
  view.position = position;
  // Before start-up has finished this load fails with NotInitialised, yet the view remains, and
  // showing it later asks again.
  loadAdView(view);
}

// The pointer leads into the adViews_ vector and is valid only until createAdView() adds another
// view, so it must not be kept.
SimulatedAdMediationSdk::AdView* SimulatedAdMediationSdk::findAdView(AdFormat format,
                                                                     const std::string& adUnitId) {
  const auto found = std::find_if(adViews_.begin(), adViews_.end(), [&](const AdView& view) {
    return view.format == format && view.adUnitId == adUnitId;
  });
  return found == adViews_.end() ? nullptr : &*found;
}

void SimulatedAdMediationSdk::setAdViewShown(AdFormat format, const std::string& adUnitId, bool shown) {
  AdView* view = findAdView(format, adUnitId);
  if (!view) {
    Log::shared().info(std::string(kLogPrefix) + "no " + viewName(format) + " was created for ad unit " +
                       adUnitId);
    return;
  }
  view->shown = shown;
  // Hiding keeps the ad and the time counted so far; advanceAdViews() merely stops counting until
  // the view is shown again.
  if (!shown) return;
  // A view shown with nothing to show asks for an ad at once rather than
  // waiting for its refresh.
  if (!view->ad && !view->loading) loadAdView(*view);
  // Covers an ad that loaded while the view was hidden. Hiding and showing the same ad again does
  // not count twice.
  countImpressionIfVisible(*view);
}

void SimulatedAdMediationSdk::loadAdView(AdView& view) {
  // Reset before the refusal check, so a refused refresh waits a whole interval instead of being
  // tried again every frame.
  view.secondsShownSinceLoad = 0.0;
  if (const auto refusal = refuseLoad(view.adUnitId)) {
    post(AdEventKind::LoadFailed, view.format, view.adUnitId, {}, *refusal);
    return;
  }
  view.loading = true;
  // Captures the format and ad unit by value, not the view: adViews_ may have moved its elements
  // when the answer is due.
  timeline_.schedule(settings_.format(view.format).loadLatencySeconds,
                     [this, format = view.format, adUnitId = view.adUnitId] {
                       finishAdViewLoad(format, adUnitId);
                     });
}

void SimulatedAdMediationSdk::finishAdViewLoad(AdFormat format, const std::string& adUnitId) {
  AdView* view = findAdView(format, adUnitId);
  if (!view) return;
  view->loading = false;
  view->secondsShownSinceLoad = 0.0;
  auto answer = answerRequest(format, adUnitId);
  if (auto* ad = std::get_if<AdInfo>(&answer)) {
    view->ad = *ad;
    // Each newly loaded ad earns its own impression, so the mark of the previous one is cleared.
    view->impressionCounted = false;
    post(AdEventKind::Loaded, format, adUnitId, *ad);
    countImpressionIfVisible(*view);
  } else {
    // A failed refresh leaves the previous ad on screen, as real views do.
    post(AdEventKind::LoadFailed, format, adUnitId, {}, std::get<AdError>(answer));
  }
}

// Called from both sides, when an ad arrives in a shown view and when a view holding an ad is
// shown, so whichever happens last pays the revenue, once per loaded ad.
void SimulatedAdMediationSdk::countImpressionIfVisible(AdView& view) {
  if (!view.shown || !view.ad || view.impressionCounted) return;
  view.impressionCounted = true;
  post(AdEventKind::RevenuePaid, view.format, view.adUnitId, *view.ad);
}

void SimulatedAdMediationSdk::advanceAdViews(double seconds) {
  // A refresh interval of 0 turns refreshing off.
  if (settings_.adViewRefreshSeconds <= 0.0) return;
  // Loads started here only schedule work and queue events, so no handler can run and add a view
  // while the loop holds references into adViews_.
  for (AdView& view : adViews_) {
    if (!view.shown || view.loading) continue;
    // Only time on screen counts. With an interval of 30, a view shown for 20 seconds, hidden for
    // 60 and shown again refreshes after 10 more.
    view.secondsShownSinceLoad += seconds;
    if (view.secondsShownSinceLoad >= settings_.adViewRefreshSeconds) loadAdView(view);
  }
}

// Lists hidden and empty views as well, in order of creation; the caller tells them apart by shown
// and loaded.
std::vector<AdViewState> SimulatedAdMediationSdk::adViews() const {
  std::vector<AdViewState> states;
  for (const AdView& view : adViews_) {
    AdViewState& state = states.emplace_back();
    const bool banner = view.format == AdFormat::Banner;
    state.format = view.format;
    state.adUnitId = view.adUnitId;
    state.position = view.position;
    state.widthDp = banner ? kBannerWidthDp : kMediumRectangleWidthDp;
    state.heightDp = banner ? kBannerHeightDp : kMediumRectangleHeightDp;
    state.background = view.background;
    state.shown = view.shown;
    state.loaded = view.ad.has_value();
    if (view.ad) state.networkName = view.ad->networkName;
  }
  return states;
}

// ---- the frame ----------------------------------------------------------------

void SimulatedAdMediationSdk::update(double realDeltaSeconds) {
  // The timeline goes first, so that answers due this frame are in place before the ads advance,
  // and all parts use the one elapsed time it returns.
  const double elapsed = timeline_.advance(realDeltaSeconds);
  advanceShownAd(elapsed);
  advanceAdViews(elapsed);
  // Last, so that events from the steps above reach their handlers in this same frame.
  events_.raiseAll();
}

}  // namespace engine
