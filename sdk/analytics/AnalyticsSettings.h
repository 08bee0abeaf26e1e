#pragma once

#include <string>

#include "sdk/analytics/DependencyStatus.h"

namespace engine {

// Where the analytics SDK keeps its events and how its dependency check answers.
struct AnalyticsSettings {
  // The SQLite event store; a relative path is taken from the working folder.
  // Missing folders are created.
  std::string databasePath = "analytics.db";
  // Anything but Available makes the dependency check answer with that status,
  // to exercise the game's failure path.
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  double dependencyCheckLatencySeconds = 0.2;
};

}  // namespace engine
