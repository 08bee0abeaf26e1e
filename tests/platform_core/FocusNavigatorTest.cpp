/*
 * Checks how FocusNavigator picks, moves and remembers the focused button, using plain lists of
 * rectangles instead of a real screen. A caller hands in the current targets with refresh(),
 * steers with move() and reads the id from focused(). There is no separate call for opening or
 * closing a dialog: the navigator sees just that the focused id has left the list or returned to
 * it. Most tests therefore replace the list and look at where the focus lands.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/FocusNavigator.h"

namespace engine {
namespace {

// A small menu in window pixels:
//
//   [Back]                         [Shop]
//          [1] [2] [3]
//   [Prev] [4] [5] [6]  [Next]
//              [Play]
FocusTarget at(int id, float x, float y, float w = 100, float h = 80, int preference = -1) {
  // x and y are the top-left corner, with y growing downwards. A preference of -1 expresses no
  // wish; among the others the lowest number wins, so 0 beats 1.
  return {id, {x, y, w, h}, preference};
}
// Starting at 100 keeps these ids clear of the numbered buttons 1 to 6; the dialogs below use 200
// and 300 for the same reason.
enum : int { kBack = 100, kShop, kPrev, kNext, kPlay };
std::vector<FocusTarget> menu() {
  // The order counts twice. The first entry gets the focus when no preference is set, and tests
  // address entries by index: 3 is button 2, 6 is button 4 and 10 is Play.
  return {at(kBack, 20, 20, 80, 80), at(kShop, 1000, 20, 200, 70),
          at(1, 300, 150), at(2, 420, 150), at(3, 540, 150),
          at(kPrev, 40, 270, 90, 90), at(4, 300, 270), at(5, 420, 270), at(6, 540, 270), at(kNext, 900, 270, 90, 90),
          at(kPlay, 380, 420, 180, 80)};
}

FocusNavigator focusedOn(int id, const std::vector<FocusTarget>& targets) {
  FocusNavigator focus;
  std::vector<FocusTarget> first = targets;
  // Makes the wanted button the only preferred one, so the first refresh lands on it. The second
  // refresh brings in the caller's own preferences, and the focus stays because its button is
  // still listed.
  for (FocusTarget& t : first) t.preference = t.id == id ? 0 : -1;
  focus.refresh(first);
  focus.refresh(targets);
  return focus;
}

struct MoveCase {
  std::string name;
  int from;
  std::vector<FocusDirection> moves;
  int to;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class FocusMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(FocusMoves, GoToTheNearestButtonInThatDirection) {
  const MoveCase& c = GetParam();
  FocusNavigator focus = focusedOn(c.from, menu());
  for (FocusDirection d : c.moves) focus.move(d);
  EXPECT_EQ(focus.focused(), c.to);
}

using D = FocusDirection;
// Play spans 380 to 560 with its centre at 470, exactly the centre of button 5, so Up leads there.
// Button 4 ends at 400 and overlaps Play by just 20 pixels, which is enough for Down. Back shares
// no column with button 1 and is still reached by Up.
INSTANTIATE_TEST_SUITE_P(
    Menu, FocusMoves,
    testing::Values(MoveCase{"RightAlongARow", 1, {D::Right, D::Right}, 3},
                    MoveCase{"DownAColumnNotToTheNeighbour", 2, {D::Down}, 5},
                    MoveCase{"UpAColumn", 6, {D::Up}, 3},
                    MoveCase{"OffTheGridToTheSideButton", 6, {D::Right}, kNext},
                    MoveCase{"BackFromTheSideButtonIntoItsRow", kNext, {D::Left}, 6},
                    MoveCase{"DownToTheWideButtonBelow", 4, {D::Down}, kPlay},
                    MoveCase{"UpFromTheWideButtonToTheMiddleOfTheRow", kPlay, {D::Up}, 5},
                    MoveCase{"TopLeftCornerUpToBack", 1, {D::Up}, kBack},
                    MoveCase{"StopsAtTheLeftEdge", kPrev, {D::Left}, kPrev},
                    MoveCase{"StopsAtTheBottomEdge", kPlay, {D::Down}, kPlay},
                    MoveCase{"StopsAtTheTopEdge", kShop, {D::Up}, kShop},
                    MoveCase{"ThereAndBackAgain", 5, {D::Left, D::Up, D::Right, D::Down}, 5}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(FocusNavigator, StartsOnTheScreensPreferredButtonElseTheFirstDrawn) {
  FocusNavigator focus;
  focus.refresh(menu());
  EXPECT_EQ(focus.focused(), kBack);

  std::vector<FocusTarget> preferring = menu();
  preferring[10].preference = 1;  // Play
  preferring[6].preference = 0;   // 4, the best
  FocusNavigator preferred;
  preferred.refresh(preferring);
  EXPECT_EQ(preferred.focused(), 4);
}

TEST(FocusNavigator, NoTargetsNoFocusAndAMoveWithNoFocusFocusesTheFirst) {
  FocusNavigator focus;
  focus.refresh({});
  EXPECT_FALSE(focus.focused());
  focus.move(D::Down);
  EXPECT_FALSE(focus.focused());
  focus.refresh(menu());
  EXPECT_EQ(focus.focused(), kBack);
}

// A dialog over the screen: the caller hands in only its buttons while it is up.
const std::vector<FocusTarget> kDialog{at(200, 500, 300), at(201, 650, 300)};
const std::vector<FocusTarget> kInnerDialog{at(300, 560, 320)};

TEST(FocusNavigator, ADialogTakesTheFocusAndGivesItBackWhenItCloses) {
  // The focus passes through 6, 201 and 300, ids that each occur in one list alone, so every
  // return can be matched to a single remembered button.
  FocusNavigator focus = focusedOn(6, menu());
  focus.refresh(kDialog);
  EXPECT_EQ(focus.focused(), 200);
  focus.move(D::Right);
  focus.refresh(kInnerDialog);  // a dialog opened from the dialog
  EXPECT_EQ(focus.focused(), 300);
  focus.refresh(kDialog);
  EXPECT_EQ(focus.focused(), 201) << "back on the dialog's button that opened the inner one";
  focus.refresh(menu());
  EXPECT_EQ(focus.focused(), 6) << "back where the focus was before the first dialog";
}

TEST(FocusNavigator, AFrameWithNothingOnScreenKeepsWhereTheFocusWas) {
  FocusNavigator focus = focusedOn(3, menu());
  focus.refresh({});  // a loading screen
  EXPECT_FALSE(focus.focused());
  focus.refresh(menu());
  EXPECT_EQ(focus.focused(), 3);
}

TEST(FocusNavigator, AButtonThatGoesAwayHandsTheFocusOnAndTakesItBackOnlyIfStillFree) {
  std::vector<FocusTarget> without2 = menu();
  // Index 3 is button 2, the one that has the focus.
  without2.erase(without2.begin() + 3);
  FocusNavigator focus = focusedOn(2, menu());
  focus.refresh(without2);
  EXPECT_EQ(focus.focused(), kBack);
  // Button 1 is 200 pixels to the right of Back and Shop is 900, so the nearer one wins although
  // Shop is level with Back.
  focus.move(D::Right);
  EXPECT_EQ(focus.focused(), 1);
  focus.refresh(menu());
  EXPECT_EQ(focus.focused(), 1) << "the player moved on: the focus stays where it is";
}

TEST(FocusNavigator, OnlyTheLatestFocusesAreRemembered) {
  FocusNavigator focus = focusedOn(1, menu());
  // With <= this shows one screen more than can be remembered. Each new screen pushes the previous
  // focus into memory, so button 1, the oldest, is the one that drops out.
  for (int screen = 0; screen <= static_cast<int>(FocusNavigator::kRememberedFocuses); ++screen)
    focus.refresh({at(1000 + screen, 0, 0)});
  focus.refresh(menu());
  EXPECT_EQ(focus.focused(), kBack) << "the first focus was forgotten";
  focus = focusedOn(1, menu());
  // One screen fewer: button 1 and the focuses after it just fill the memory, so it can still be
  // restored.
  for (int screen = 0; screen < static_cast<int>(FocusNavigator::kRememberedFocuses); ++screen)
    focus.refresh({at(1000 + screen, 0, 0)});
  focus.refresh(menu());
  EXPECT_EQ(focus.focused(), 1);
}

}  // namespace
}  // namespace engine
