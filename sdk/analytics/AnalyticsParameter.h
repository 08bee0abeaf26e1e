#pragma once

#include <string>
#include <variant>

namespace engine {

// One parameter of an analytics event: a name with a text or a number value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  static AnalyticsParameter text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
  }
  static AnalyticsParameter number(std::string name, double value) { return {std::move(name), value}; }

  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

}  // namespace engine
