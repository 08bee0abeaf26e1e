#pragma once

#include <string>

namespace engine {

// The analytics SDK's app object: which app the events are recorded for.
struct AnalyticsApp {
  std::string name;
};

}  // namespace engine
