/*
 * Turns the outcome of a rewarded ad into either a passed level or a line of text.
 */
#include "Assets/Scripts/gameplay/levelrun/RewardedSkip.h"

#include "Assets/Scripts/gameplay/levelrun/LevelExits.h"
#include "Assets/Scripts/gameplay/levelrun/LevelProgress.h"
#include "platform/ui/Text.h"

RewardedSkip::RewardedSkip(LevelProgress& progress, LevelExits& exits, engine::Text* const& rewardText)
    : progress_(progress), exits_(exits), rewardText_(rewardText) {}

void RewardedSkip::granted() {
  // Must come first: it moves activeLevel on, and playActiveLevel() would otherwise load the
  // skipped level again.
  progress_.advance();
  exits_.playActiveLevel();
}

void RewardedSkip::refused() {
  if (rewardText_) rewardText_->text = kFailedText;
}
