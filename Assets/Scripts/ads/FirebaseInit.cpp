/*
 * Passes the result of a start-up check from the SDK's callback to the main thread through a
 * promise and a future that update() polls.
 */
#include "Assets/Scripts/ads/FirebaseInit.h"

#include <chrono>
#include <memory>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "sdk/services/AnalyticsStartUpCheck.h"
#include "sdk/services/SdkServices.h"

namespace {
using Reg = engine::Registration<FirebaseInit>;
}  // namespace

void FirebaseInit::registerType() {
  Reg("FirebaseInit");
}


void FirebaseInit::start() {
  engine::SdkServices* services = world().findSystem<engine::SdkServices>();
  if (!services) return;
  engine::AnalyticsSdk& sdk = services->analytics();
  // The promise is shared with the answer, which may come after this
  // component is gone.
  auto answer = std::make_shared<std::promise<std::optional<engine::AnalyticsApp>>>();
  answeredApp_ = answer->get_future();
  // `sdk` is captured by reference, so it must outlive the check.
  engine::AnalyticsStartUpCheck::run(sdk, [answer, &sdk](engine::DependencyStatus status) {
    answer->set_value(status == engine::DependencyStatus::Available ? std::optional(sdk.defaultApp()) : std::nullopt);
  });
}

void FirebaseInit::update() {
  // The zero wait polls without blocking the frame; valid() comes first because waiting on an
  // empty future is undefined.
  if (!answeredApp_.valid() || answeredApp_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // get() empties the future, so later updates return above and `app` is set once.
  app = answeredApp_.get();
}
