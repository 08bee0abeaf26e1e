#include <gtest/gtest.h>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "mediation/MediationSdk.h"
#include "tests/common/AppStateReset.h"

namespace {

// Every test starts from the state a fresh run of the app has; a test that
// leaves any piece changed must not be seen by the next one.
TEST(AppStateReset, PutsBackEveryKindOfAppWideStateAsTheRunFoundIt) {
  EXPECT_EQ(GameConstants::activeLevel, 1);
  EXPECT_FALSE(LevelManager::launchTestMode());
  const AppStateReset reset;

  GameConstants::activeLevel = 7;
  GameConstants::policyPanelOn = true;
  GameConstants::riderCount[0] = 9;
  MediationSdk::OnRewardedVideoCompletedEvent.push_back([] {});
  LevelManager::setLaunchTestMode(LevelManager::TestMode{12, 2});
  reset.restore();

  EXPECT_EQ(GameConstants::activeLevel, 1);
  EXPECT_FALSE(GameConstants::policyPanelOn);
  EXPECT_EQ(GameConstants::riderCount[0], 1);
  EXPECT_TRUE(MediationSdk::OnRewardedVideoCompletedEvent.empty());
  EXPECT_FALSE(LevelManager::launchTestMode());
}

}  // namespace
