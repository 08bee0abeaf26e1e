#pragma once

namespace engine {
class Text;
}  // namespace engine

class LevelExits;
class LevelProgress;

// Skipping a level for a rewarded ad: the reward counts the level as passed
// and plays the next one; no ad to show leaves the player where they were,
// with a line saying so.
class RewardedSkip {
 public:
  static constexpr const char* kFailedText = "No Reward At the Moment or No Internet!";

  RewardedSkip(LevelProgress& progress, LevelExits& exits, engine::Text* const& rewardText);

  void granted();
  void refused();

 private:
  LevelProgress& progress_;
  LevelExits& exits_;
  engine::Text* const& rewardText_;
};
