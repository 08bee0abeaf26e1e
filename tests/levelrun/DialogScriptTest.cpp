/*
 * Follows the mission dialog through its life: shown with a text while the screen layer is hidden,
 * told to shrink, then removed with the screen layer back. The tests load the scene, advance the
 * time to just before and just after an expected change, and read the box's state, its animator
 * flag and its text. Overlapping messages, a pause and a box that starts hidden check how the
 * delayed steps of one message act on another. The last tests give levels a mission text of their
 * own and look at what the opening shows.
 */
#include <ostream>

#include "Assets/Scripts/gameplay/DialogScript.h"
#include "LevelRunFixture.h"

namespace levelrun_test {
namespace {

struct OpeningCase {
  const char* name;
  int level;
  const char* text;
};
// Lets GoogleTest name the case in its messages instead of dumping the struct's bytes.
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class DialogOpeningTest : public LevelRunFixture, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(DialogOpeningTest, IsUpWithTheMissionForFourAndAHalfSecondsAndGoneAfterFiveSevenTenths) {
  startLevelRun(GetParam().level);
  EXPECT_EQ(dialogText(), GetParam().text);
  EXPECT_TRUE(dialogUp());
  EXPECT_FALSE(screenLayerOn());
  EXPECT_FALSE(shrinking());

  seconds(4.4f);
  EXPECT_FALSE(shrinking());
  seconds(0.2f);
  EXPECT_TRUE(shrinking()) << "4.6 s";
  EXPECT_TRUE(dialogUp());
  EXPECT_FALSE(screenLayerOn());
  seconds(1.0f);
  EXPECT_TRUE(dialogUp()) << "5.6 s";
  seconds(0.2f);
  EXPECT_FALSE(dialogUp()) << "5.8 s";
  EXPECT_TRUE(screenLayerOn());
}

// "Scene text" is what levelRunScene writes into the Message object, so the level 11 case shows
// the opening leaving that text alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, DialogOpeningTest,
    ::testing::Values(OpeningCase{"Level1", 1, "Escape Your Cell and Kill All the Guards Blocking Your Way"},
                      OpeningCase{"Level10", 10, "Your Hero has Gone Berserk! Kill 5 Public Civilians!"},
                      OpeningCase{"Level11KeepsTheScenesText", 11, "Scene text"}),
    [](const auto& info) { return std::string(info.param.name); });

// The second message comes at 2 s and its own shrink is due at 5.5 s, with removal at 6.7 s. The
// opening's shrink at 4.5 s still runs and removes the box at 5.7 s, so the second message is up
// for 3.7 s instead of 4.7 s.
TEST_F(LevelRunFixture, ASecondMessageReplacesTheFirstAndTheEarlierShrinkStillComes) {
  startLevelRun(2);
  seconds(2.0f);
  dialog().scaleUp("Follow the arrows");
  EXPECT_EQ(dialogText(), "Follow the arrows");
  EXPECT_TRUE(dialogUp());

  seconds(2.6f);  // 4.6 s: the opening's shrink
  EXPECT_TRUE(shrinking());
  seconds(1.0f);  // 5.6 s: the message's own shrink has come too, still up
  EXPECT_TRUE(dialogUp());
  seconds(0.2f);  // 5.8 s: removed 1.2 s after the first shrink
  EXPECT_FALSE(dialogUp());
  EXPECT_TRUE(screenLayerOn());

  // Ends at 7.8 s, past the second removal at 6.7 s, which must leave the screen layer on.
  seconds(2.0f);  // the second shrink's removal finds it removed
  EXPECT_FALSE(dialogUp());
  EXPECT_TRUE(screenLayerOn());
}

// Waiting six seconds first lets the opening run out, so the shrink seen here belongs to the
// message: 3.5 s after it was shown, with removal 1.2 s later.
TEST_F(LevelRunFixture, AMessageIsUpThreeAndAHalfSecondsAndGoneAfterFourSevenTenths) {
  startLevelRun(12);
  seconds(6.0f);
  ASSERT_FALSE(dialogUp());
  dialog().scaleUp("Now park in the bay");
  EXPECT_TRUE(dialogUp());
  EXPECT_FALSE(screenLayerOn());
  EXPECT_FALSE(shrinking());
  seconds(3.4f);
  EXPECT_FALSE(shrinking());
  seconds(0.2f);
  EXPECT_TRUE(shrinking());
  seconds(1.0f);
  EXPECT_TRUE(dialogUp());
  seconds(0.2f);
  EXPECT_FALSE(dialogUp());
  EXPECT_TRUE(screenLayerOn());
}

TEST_F(LevelRunFixture, APauseHoldsTheMessageUpForAsLongAsItLasts) {
  startLevelRun(1);
  seconds(2.0f);
  // The thirty seconds pass at time scale zero, so the dialog's clock stands at 2 s throughout.
  // The later checks are then at 4.4, 5.6 and 5.8 s of scaled time.
  world().setTimeScale(0.0f);
  seconds(30.0f);
  world().setTimeScale(1.0f);
  seconds(2.4f);
  EXPECT_FALSE(shrinking()) << "4.4 s of scaled time";
  seconds(1.2f);
  EXPECT_TRUE(dialogUp());
  seconds(0.2f);
  EXPECT_FALSE(dialogUp());
}

// The box is inactive when the scene loads, so its opening has not run after ten seconds. The
// first message activates it, and within a frame the opening starts and overwrites the given text,
// leaving two shrinks pending: the message's at 3.5 s and the opening's at about 4.5 s.
TEST_F(LevelRunFixture, ABoxHeldHiddenRunsItsOpeningRightAfterItsFirstMessage) {
  startLevelRun(3, nlohmann::json::array(), false);
  seconds(10.0f);
  EXPECT_FALSE(dialogUp());
  EXPECT_TRUE(screenLayerOn());

  dialog().scaleUp("Given text");
  frames(1);
  EXPECT_EQ(dialogText(), "Kill the Guard in the Guard Room and get the Keys to Prison");
  seconds(3.5f);
  EXPECT_TRUE(shrinking()) << "the message's shrink";
  seconds(0.5f);
  // Comes at about 4 s and clears the shrink flag. Its own shrink is not due until about 7.5 s, so
  // the flag going up again at about 4.6 s must come from the opening.
  dialog().scaleUp("Again");
  seconds(0.4f);
  EXPECT_FALSE(shrinking());
  seconds(0.2f);
  EXPECT_TRUE(shrinking()) << "the opening's shrink, 4.5 s after its start";
}

// The other tests read only the animator's flag; this one checks that the flag moves the scale.
// The grow clip lasts 0.3 s, so the box is full size at 1 s, and 0.9 s into the one-second shrink
// a straight line from 1 to 0 would give 0.1.
TEST_F(LevelRunFixture, TheBoxShrinksToNothingOnScreenThroughItsAnimator) {
  startLevelRun(1);
  seconds(1.0f);
  EXPECT_FLOAT_EQ(object("DialogCanvas/Dialog").transform().localScale().x, 1.0f);
  seconds(4.4f);  // 0.9 s into the shrinking
  EXPECT_LT(object("DialogCanvas/Dialog").transform().localScale().x, 0.2f);
}

}  // namespace
}  // namespace levelrun_test

namespace levelrun_test {
namespace {

// Levels 12 and 13 each carry a mission text of their own.
class MissionTextTest : public LevelRunFixture {
 protected:
  // Writes both levels whichever is played, so a text taken from the wrong level would show. The
  // active level must be set before the load, because the opening has already chosen its text
  // after the single frame run here.
  void startOn(int level) {
    for (int n : {12, 13}) {
      nlohmann::json file = gameplay_test::levelFile(n);
      file["components"] = {
          {{"type", "MissionText"}, {"gpm", "Manager"}, {"text", "Mission of " + file["name"].get<std::string>()}}};
      writeLevel(n, file);
    }
    GameConstants::of(world()).activeLevel = level;
    writeScene("GamePlay", levelRunScene());
    ASSERT_TRUE(world().loadSceneNow("GamePlay"));
    frames(1);
  }
};

TEST_F(MissionTextTest, TheLevelBeingPlayedPutsItsOwnTextInTheOpeningMessage) {
  startOn(13);
  EXPECT_EQ(dialogText(), "Mission of Level13");
  EXPECT_TRUE(dialogUp());
}

// startOn gives a text to levels 12 and 13 only, so nothing replaces the one in the Message
// object, even though other levels have theirs.
TEST_F(MissionTextTest, ALevelWithoutATextLeavesTheScenesText) {
  startOn(14);
  EXPECT_EQ(dialogText(), "Scene text");
}

}  // namespace
}  // namespace levelrun_test
