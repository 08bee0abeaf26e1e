/*
 * Times the way from the splash scene to the main menu around the ad service's start-up. Every
 * path ends in a scheduled ChangeScene(), so the order and length of the delays decide whether the
 * open ad is requested before the scene goes.
 */
#include "Assets/Scripts/frontend/Loading.h"

#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "mediation/MediationSdk.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<Loading>;

// The ad delay must stay below the menu delay, or ChangeScene() would unload the scene before
// ShowOpenAd() runs.
constexpr float kOpenAdDelaySeconds = 4.0f;
constexpr float kMainMenuDelaySeconds = 6.0f;
constexpr float kOfflineMainMenuDelaySeconds = 3.0f;
}  // namespace

void Loading::registerType() {
  Reg("Loading", {},
                       {Reg::method("StartOpenAd", &Loading::StartOpenAd),
                        Reg::method("StartWithoutOpenAd", &Loading::StartWithoutOpenAd),
                        Reg::method("ShowOpenAd", &Loading::ShowOpenAd),
                        Reg::method("ChangeScene", &Loading::ChangeScene)});
}


// The first pair is scheduled before the service is looked up, so the splash ends after 6 s even
// when there is no service or it never reports.
void Loading::start() {
  StartOpenAd();
  if (auto* service = world().findObjectOfType<MediationSdk>()) {
    adServiceId_ = service->id();
    startUpListener_ = service->listenToStartUp([this](AdStartUp outcome) { onAdStartUp(outcome); });
  }
}

// The service is looked up again by id instead of through a kept pointer, as it may be gone by
// now; the cast gives null for a null result, and the call is skipped.
void Loading::onDestroy() {
  if (auto* service = dynamic_cast<MediationSdk*>(world().findComponent(adServiceId_)))
    service->stopListeningToStartUp(startUpListener_);
}

// Offline at 0.5 s brings the menu at 3.5 s, ahead of both calls made in start(). Offline at 5 s
// would give 8 s, so the call at 6 s still comes first.
void Loading::onAdStartUp(AdStartUp outcome) {
  if (outcome == AdStartUp::Offline) StartWithoutOpenAd();
  else StartOpenAd();
}

void Loading::StartOpenAd() {
  invoke("ShowOpenAd", kOpenAdDelaySeconds);
  invoke("ChangeScene", kMainMenuDelaySeconds);
}

void Loading::StartWithoutOpenAd() { invoke("ChangeScene", kOfflineMainMenuDelaySeconds); }

void Loading::ShowOpenAd() { MavroAdHandler::ShowOpenAd(world()); }

void Loading::ChangeScene() { world().loadScene("MainMenu"); }
