#pragma once

#include <optional>
#include <string>

// What the fail panel says of the obstacle that ended a run, by the
// obstacle's `kind` ("cone", "wall", ...): "You touched a cone". A kind it
// does not know, or none, gets the general warning, which names no obstacle.
class TouchReason {
 public:
  static constexpr const char* kUnknown = "Mind the cones, the walls and the other cars.";

  // "a cone", "an ambulance"; nullopt for an unknown kind.
  static std::optional<std::string> noun(const std::string& kind);
  static std::string of(const std::string& kind);
};
