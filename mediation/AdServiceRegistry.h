#pragma once

#include <functional>
#include <vector>

class MediationSdk;

// What the advertising service registers for the whole run, kept in the
// world's app state: the one service, and who hears of every granted reward.
struct AdServiceRegistry {
  MediationSdk* service = nullptr;
  std::vector<std::function<void()>> rewardedVideoCompleted;
};
