#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsApp.h"
#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/DependencyStatus.h"

namespace engine {

// The analytics SDK as the game uses it. Every operation may be called from any
// thread: the dependency check answers on a thread of its own, and its handler
// may switch collection on and log events from there.
class AnalyticsSdk {
 public:
  // Event and parameter names that the analytics backend treats as built in;
  // the game logs level starts under exactly these strings.
  static constexpr std::string_view kLevelStartEvent = "level_start";
  static constexpr std::string_view kLevelParameter = "level";

  using DependencyCheckHandler = std::function<void(DependencyStatus)>;

  virtual ~AnalyticsSdk() = default;

  // Verifies, and fixes where it can, what the SDK needs on the device. Returns
  // at once; `onAnswer` runs later on another thread with the status.
  virtual void checkAndFixDependenciesAsync(DependencyCheckHandler onAnswer) = 0;
  virtual AnalyticsApp defaultApp() const = 0;
  // Events are kept only while collection is on; it starts off.
  virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;

  void logEvent(const std::string& name);
  void logEvent(const std::string& name, const std::string& parameterName, const std::string& value);
  void logEvent(const std::string& name, const std::string& parameterName, double value);
  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

 protected:
  // Every logEvent form ends here, with its parameters in the order given.
  virtual void recordEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
