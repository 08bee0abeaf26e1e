/*
 * Checks how running out of time ends a level. The tests set the countdown close to zero, let it
 * run and read the fail panel, its two texts and the log. They also put the time-out up against a
 * level already completed, a completion still pending and a pause.
 */
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "Assets/Scripts/gameplay/TimeOutFail.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "LevelRunFixture.h"
#include "platform/bodies/Collider.h"
#include "platform/ui/Text.h"

namespace levelrun_test {
namespace {

class TimeOutTest : public LevelRunFixture {
 protected:
  std::string reason() { return object("Canvas/FailPanel/Reason").getComponent<engine::Text>()->text; }
  std::string title() { return object("Canvas/FailPanel/Title").getComponent<engine::Text>()->text; }
  // Only the time is changed; the fail flag, the stop and the panel follow in the frames run
  // afterwards.
  void runDownTo(float secondsLeft) { countdown().timeLeft = secondsLeft; }
};

// After 1.4 s about 0.1 s is left: the level-fail flag, raised at one second, is already up, but
// the panel waits until the countdown stops. That happens about 2.5 s into the level, while the
// opening message is still up and hiding the screen layer.
TEST_F(TimeOutTest, TheLevelFailsWhenTheCountdownStopsAtZeroSayingTheTimeRanOut) {
  startLevelRun(1);
  seconds(1.0f);
  runDownTo(1.5f);
  seconds(1.4f);
  EXPECT_TRUE(GameConstants::of(world()).isLevelFail);
  EXPECT_FALSE(failed()) << "the countdown has not stopped yet";
  seconds(0.2f);
  EXPECT_TRUE(countdown().stop);
  EXPECT_TRUE(failed());
  EXPECT_TRUE(screenLayerOn()) << "shown although the opening message was hiding the screen layer";
  EXPECT_EQ(title(), TimeOutFail::kTitle);
  EXPECT_EQ(reason(), TimeOutFail::kReason);
  seconds(5.0f);
  EXPECT_EQ(logged("Game Over"), 1u);
  EXPECT_EQ(logged("Time ran out"), 1u);
}

// The completion comes first and the countdown reaches zero 0.1 s later. The title and reason keep
// the texts from levelRunScene, which shows that the time-out did not touch the panel.
TEST_F(TimeOutTest, ALevelAlreadyCompletedStaysCompletedWhenTheTimeRunsOut) {
  startLevelRun(11);
  seconds(6.0f);
  gpm().LevelComplete();
  runDownTo(0.1f);
  seconds(1.0f);
  EXPECT_TRUE(completed());
  EXPECT_FALSE(failed());
  EXPECT_EQ(reason(), "");
  EXPECT_EQ(title(), "CRASHED!") << "the panel of the end that came first is left as it is";
  EXPECT_EQ(logged("Time ran out"), 0u);
}

// The parked car would complete the level 4 s after entering the spot, but the countdown ends
// after about 1 s. Running for 5 s passes both moments, so the pending completion is also shown to
// do nothing after the fail.
TEST_F(TimeOutTest, TheTimeRunningOutBeforeAParkedCarsCompletionFailsTheLevel) {
  startLevelRun(1, nlohmann::json::array({{{"name", "Spot"},
                                            {"tag", "End"},
                                            {"position", {1, 0.5, 30}},
                                            {"components",
                                             {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                              {{"type", "Obstacles"}, {"gpm", "Manager"}}}}}}));
  seconds(6.0f);
  object("Level1/Spot").getComponent<Obstacles>()->onTriggerEnter(*object("Player").getComponent<engine::Collider>());
  runDownTo(1.0f);
  seconds(5.0f);
  EXPECT_TRUE(failed()) << "the first end due wins";
  EXPECT_FALSE(completed());
  EXPECT_EQ(reason(), TimeOutFail::kReason);
}

// Half a second is left when the pause begins. Ten paused seconds use none of it, and 0.6 s after
// the game resumes the level has failed.
TEST_F(TimeOutTest, APauseHoldsTheFailWithTheCountdown) {
  startLevelRun(11);
  seconds(6.0f);
  runDownTo(0.5f);
  world().setTimeScale(0.0f);
  seconds(10.0f);
  EXPECT_FALSE(failed());
  world().setTimeScale(1.0f);
  seconds(0.6f);
  EXPECT_TRUE(failed());
}

}  // namespace
}  // namespace levelrun_test
