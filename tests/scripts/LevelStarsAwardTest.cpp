#include "Assets/Scripts/gameplay/Timer.h"
#include "Assets/Scripts/scoring/LevelStars.h"
#include "GamePlayFixture.h"
#include "platform/core/SceneObject.h"

namespace gameplay_test {
namespace {

// The controller hands the run to the panel's stars when the level completes:
// the time left and the car's stand when it parked, the touches of the run.
class LevelStarsAward : public GamePlayFixture {
 protected:
  void SetUp() override {
    GameConstants::of(world()).activeLevel = 1;  // 180 s allowed
    startGamePlay();
    timer = &world().createObject("Countdown").addComponent<Timer>();
    stars = &world().createObject("Stars").addComponent<LevelStars>();
    gpm().time = timer;
    gpm().levelStars = stars;
    frames(1);
  }
  // A bay turned 90 degrees at (10, 0, 5), its zone a child as in a level.
  engine::SceneObject& bayZone() {
    engine::SceneObject& bay = world().createObject("Bay");
    bay.transform().setPosition({10, 0, 5});
    bay.transform().setEulerAngles({0, 90, 0});
    engine::SceneObject& zone = world().createObject("Zone", &bay);
    zone.transform().setLocalPosition({0, 0.5f, 1.6f});
    return zone;
  }
  void placeCar(engine::Vec3 at, float yawDegrees) {
    gpm().player->transform().setPosition(at);
    gpm().player->transform().setEulerAngles({0, yawDegrees, 0});
  }

  Timer* timer = nullptr;
  LevelStars* stars = nullptr;
};

TEST_F(LevelStarsAward, AParkIsJudgedByTheTimeAndStandWhenTheCarStopped) {
  placeCar({9.5f, 0.55f, 5.1f}, 92);
  timer->timeLeft = 100.0f;
  gpm().parked(bayZone());
  seconds(4.0f);  // the spot's wait before the completion; the countdown runs on
  gpm().LevelComplete();

  EXPECT_EQ(stars->score().why, "Time 1:40 left \u00b7 no touch \u00b7 square in the bay");
  EXPECT_EQ(stars->score().stars, 3);
  EXPECT_EQ(savedInt("levelStars1"), 3);
  EXPECT_EQ(savedInt(GameConstants::unlockedLevels), 2) << "progress as before";
}

TEST_F(LevelStarsAward, TheStarsAndTheUnlockAreWrittenByOneSave) {
  store().save();  // the progress as it stood before the level's end
  placeCar({9.5f, 0.55f, 5.1f}, 92);
  timer->timeLeft = 100.0f;
  gpm().parked(bayZone());
  seconds(4.0f);
  gpm().LevelComplete();
  ASSERT_EQ(savedInt("levelStars1"), 3);
  ASSERT_EQ(savedInt(GameConstants::unlockedLevels), 2);
  // Each save first keeps the file it replaces: had the stars been saved on
  // their own before, the copy would hold them without the unlock.
  const engine::Store before(store().backupPath());
  EXPECT_FALSE(before.hasKey("levelStars1"));
  EXPECT_FALSE(before.hasKey(GameConstants::unlockedLevels));
}

TEST_F(LevelStarsAward, ARunEndedWithoutAParkIsJudgedOnTimeAndTouchesAlone) {
  placeCar({0, 0.55f, 0}, 45);
  timer->timeLeft = 100.0f;
  GameConstants::of(world()).hitCount = 1;
  gpm().LevelComplete();
  EXPECT_EQ(stars->score().why, "Time 1:40 left \u00b7 1 touch");
  EXPECT_EQ(stars->score().stars, 2);
}

TEST_F(LevelStarsAward, AFailedRunEarnsNothingAndKeepsTheBest) {
  store().setInt("levelStars1", 2);
  gpm().parked(bayZone());
  gpm().GameOver();
  gpm().LevelComplete();
  EXPECT_EQ(stars->score().why, "") << "no award after the run ended";
  EXPECT_EQ(savedInt("levelStars1", 2), 2);
}

}  // namespace
}  // namespace gameplay_test
