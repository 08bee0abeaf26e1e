#pragma once

#include <future>
#include <optional>

#include "platform/core/Behaviour.h"
#include "sdk/analytics/AnalyticsApp.h"

// Runs the analytics start-up check when it starts and switches collection on
// when the SDK's dependencies are available. The SDK answers on a thread of
// its own; the app object it hands over reaches `app` on the main thread, in
// the first update after the answer.
class FirebaseInit : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  // The analytics SDK's app object once the check has succeeded.
  std::optional<engine::AnalyticsApp> app;

  void start() override;
  void update() override;

 private:
  // Set by the answer only when it says Available.
  std::future<std::optional<engine::AnalyticsApp>> answeredApp_;
};
