/*
 * Passes the ad service's showing signal on to the world's scaled-time hold, from awake until
 * onDestroy; without a service it holds nothing.
 */
#include "Assets/Scripts/gameplay/FullScreenAdHold.h"

#include "mediation/MediationSdk.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<FullScreenAdHold>;
}  // namespace

void FullScreenAdHold::registerType() { Reg("FullScreenAdHold", {}); }

void FullScreenAdHold::awake() {
  MediationSdk* service = MediationSdk::instance(world());
  if (!service) return;
  adServiceId_ = service->id();
  listener_ = service->listenToFullScreenAds([this](bool showing) { world().setScaledTimeHeld(showing); });
}

// The next scene starts unheld, whatever was on screen when this one ended.
void FullScreenAdHold::onDestroy() {
  world().setScaledTimeHeld(false);
  // Looked up again by id, since the service may be gone by now; a null result stays null through
  // the cast and skips the removal.
  if (auto* service = dynamic_cast<MediationSdk*>(world().findComponent(adServiceId_)))
    service->stopListeningToFullScreenAds(listener_);
}
