/*
 * Starts the dependency check and leaves the decision about collection to a callback that runs
 * when the answer arrives.
 */
#include "sdk/services/AnalyticsStartUpCheck.h"

#include <string>

#include "platform/log/Log.h"

namespace engine {

void AnalyticsStartUpCheck::run(AnalyticsSdk& sdk, AnswerHook beforeCollection) {
  // The callback holds the SDK by reference, so the SDK must outlive it. The hook is moved into
  // the callback because run may have returned by the time it is needed.
  sdk.checkAndFixDependenciesAsync([&sdk, hook = std::move(beforeCollection)](DependencyStatus status) {
    if (hook) hook(status);
    if (status == DependencyStatus::Available) {
      sdk.setAnalyticsCollectionEnabled(true);
    } else {
      Log::shared().error("Could not resolve all Firebase dependencies: " + std::string(dependencyStatusName(status)));
    }
  });
}

}  // namespace engine
