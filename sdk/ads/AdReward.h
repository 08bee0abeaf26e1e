#pragma once

#include <string>

namespace engine {

// What a rewarded ad grants when it has been watched to its end.
struct AdReward {
  std::string label;
  int amount = 0;
};

}  // namespace engine
