/*
 * Folds the short ways of logging an event into a list of no or one parameter and passes it to the
 * virtual recordEvent, so an implementation checks and stores all forms in one place.
 */
#include "sdk/analytics/AnalyticsSdk.h"

namespace engine {

void AnalyticsSdk::logEvent(const std::string& name) { recordEvent(name, {}); }

void AnalyticsSdk::logEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  recordEvent(name, {AnalyticsParameter::text(parameterName, value)});
}

void AnalyticsSdk::logEvent(const std::string& name, const std::string& parameterName, double value) {
  recordEvent(name, {AnalyticsParameter::number(parameterName, value)});
}

void AnalyticsSdk::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  recordEvent(name, parameters);
}

}  // namespace engine
