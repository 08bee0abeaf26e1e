#pragma once

#include <functional>

#include "sdk/analytics/AnalyticsSdk.h"

namespace engine {

// The analytics start-up: ask the SDK to check its dependencies and, when it
// answers Available, switch collection on; any other answer writes the error
// line "Could not resolve all Firebase dependencies: <status>" and leaves
// collection off. Nothing waits for the answer and nothing retries.
class AnalyticsStartUpCheck {
 public:
  using AnswerHook = std::function<void(DependencyStatus)>;

  // `beforeCollection` runs first on the answer. The answer comes on the SDK's
  // own thread, so the hook must not touch scene objects.
  static void run(AnalyticsSdk& sdk, AnswerHook beforeCollection = {});
};

}  // namespace engine
