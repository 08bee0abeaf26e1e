/*
 * Feeds hand-built pointer frames to a UiButtonTracker and checks which button ids it reports as
 * clicked, which button is held and whether the press belongs to the UI. A Step describes one
 * frame, and inputFor turns it into the RawInput that update takes together with that frame's
 * items. Holds and captures carry over from one update to the next, so the order of steps matters
 * and each test builds its own tracker. Clicks, sliding off and capture are tables of cases run
 * through one body each; the remaining tests change the items or combine the flags between frames.
 */
#include "runtime/screen/UiButtonTracker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

UiButton button(int id, PixelRect rect, bool interactable = true) {
  UiButton b;
  b.id = id;
  b.rect = rect;
  b.interactable = interactable;
  return b;
}

UiPanel panel(PixelRect rect, bool blocks) {
  UiPanel p;
  p.rect = rect;
  p.blocksPointer = blocks;
  return p;
}

// One pointer step: where the pointer is and what it does this frame.
struct Step {
  glm::vec2 at;
  // pressed and released are changes within the frame, while held is the state at its end. Pressed
  // and released without held is a tap; all three together mean up and then down again.
  bool pressed = false;
  bool released = false;
  bool held = false;
};

Step down(glm::vec2 at) { return {at, true, false, true}; }
Step hold(glm::vec2 at) { return {at, false, false, true}; }
Step up(glm::vec2 at) { return {at, false, true, false}; }
Step tap(glm::vec2 at) { return {at, true, true, false}; }

RawInput inputFor(const Step& step) {
  RawInput input;
  input.pointerPx = step.at;
  // The order here is held, pressed, released, unlike Step, which lists held last. All three are
  // bools, so a swap would still compile and feed the tracker the wrong change.
  input.pointer = {step.held, step.pressed, step.released};
  return input;
}

// The two buttons leave a gap from x 100 to 200, and kNowhere lies outside both of them and
// outside the 400 by 400 panels used below.
const PixelRect kLeft{0, 0, 100, 50};
const PixelRect kRight{200, 0, 100, 50};
const glm::vec2 kOnLeft{50, 25};
const glm::vec2 kOnRight{250, 25};
const glm::vec2 kNowhere{500, 500};

struct ClickCase {
  std::string name;
  std::vector<UiItem> items;
  std::vector<Step> steps;
  // Ids expected after the final step alone; the test body demands an empty list after every step
  // before it.
  std::vector<int> clickedAtLastStep;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of its raw bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class Clicks : public testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, AreReportedByIdOnlyForADownAndUpOnTheSameButton) {
  const ClickCase& c = GetParam();
  UiButtonTracker tracker;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    tracker.update(c.items, inputFor(c.steps[i]));
    // A click has to arrive with the frame in which the pointer comes up, so a report on the press
    // or during the hold fails here.
    if (i + 1 < c.steps.size()) {
      EXPECT_TRUE(tracker.clicked().empty()) << "step " << i;
    }
  }
  EXPECT_EQ(tracker.clicked(), c.clickedAtLastStep);
}

// Later items lie on top of earlier ones: of two buttons on kLeft the second, id 2, gets the tap.
// A blocking panel therefore stops the tap when listed after the button and leaves it alone when
// listed before.
INSTANTIATE_TEST_SUITE_P(
    Pointer, Clicks,
    testing::Values(
        ClickCase{"DownAndUpOnIt", {button(1, kLeft)}, {down(kOnLeft), hold(kOnLeft), up(kOnLeft)}, {1}},
        ClickCase{"TapWithinOneFrame", {button(1, kLeft)}, {tap(kOnLeft)}, {1}},
        ClickCase{"SlidOffBeforeLettingGo", {button(1, kLeft)}, {down(kOnLeft), up(kNowhere)}, {}},
        ClickCase{"PressedElsewhereReleasedOnIt", {button(1, kLeft)}, {down(kNowhere), up(kOnLeft)}, {}},
        ClickCase{"DownOnOneUpOnAnother", {button(1, kLeft), button(2, kRight)}, {down(kOnLeft), up(kOnRight)}, {}},
        ClickCase{"NotInteractable", {button(1, kLeft, false)}, {down(kOnLeft), up(kOnLeft)}, {}},
        ClickCase{"TopMostOfOverlappingButtons", {button(1, kLeft), button(2, kLeft)}, {tap(kOnLeft)}, {2}},
        ClickCase{"UnderABlockingPanel", {button(1, kLeft), panel({0, 0, 400, 400}, true)}, {tap(kOnLeft)}, {}},
        ClickCase{"UnderAPanelThatLetsThrough", {button(1, kLeft), panel({0, 0, 400, 400}, false)}, {tap(kOnLeft)}, {1}},
        ClickCase{"PanelBelowTheButtonDoesNotBlock", {panel({0, 0, 400, 400}, true), button(1, kLeft)}, {tap(kOnLeft)}, {1}}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// The release in the second frame ends the first press and counts as a click, and the press after
// it starts a hold that the third frame turns into another click. The last check expects one id,
// not two, so clicked() covers just the latest update.
TEST(UiButtonTracker, UpAndDownAgainWithinOneFrameIsAClickAndANewHold) {
  UiButtonTracker tracker;
  const std::vector<UiItem> items{button(1, kLeft)};
  tracker.update(items, inputFor(down(kOnLeft)));
  // Still held at the frame's end, so the pointer came up first and then went down again.
  tracker.update(items, inputFor({kOnLeft, true, true, true}));
  EXPECT_EQ(tracker.clicked(), std::vector<int>{1});
  EXPECT_TRUE(tracker.pointerHeldOn(1));
  tracker.update(items, inputFor(up(kOnLeft)));
  EXPECT_EQ(tracker.clicked(), std::vector<int>{1});
}

// A press is tied to the button's id, not to its place: id 7 fills the same rectangle, yet the
// release clicks neither it nor the vanished id 1.
TEST(UiButtonTracker, AButtonThatGoesAwayWhileHeldIsNotClicked) {
  UiButtonTracker tracker;
  tracker.update({button(1, kLeft)}, inputFor(down(kOnLeft)));
  EXPECT_TRUE(tracker.pointerHeldOn(1));
  // The menu closed and another screen has a button with a different id in the same place.
  tracker.update({button(7, kLeft)}, inputFor(up(kOnLeft)));
  EXPECT_TRUE(tracker.clicked().empty());
  EXPECT_FALSE(tracker.pointerHeldOn(1));
}

// A tracker built without an argument keeps the hold when the pointer slides off, as Keeps does in
// the cases below.
TEST(UiButtonTracker, HoldLastsUntilThePointerComesUpEvenOffTheButton) {
  UiButtonTracker tracker;
  const std::vector<UiItem> pedals{button(10, kLeft), button(11, kRight)};
  tracker.update(pedals, inputFor(down(kOnLeft)));
  EXPECT_TRUE(tracker.pointerHeldOn(10));
  EXPECT_FALSE(tracker.pointerHeldOn(11));
  tracker.update(pedals, inputFor(hold(kNowhere)));
  EXPECT_TRUE(tracker.pointerHeldOn(10));
  tracker.update(pedals, inputFor(up(kNowhere)));
  EXPECT_FALSE(tracker.pointerHeldOn(10));
}

struct SlideCase {
  std::string name;
  UiButtonTracker::SlideOff slideOff;
  // Run in order through one tracker; hold, click and capture are checked once, after the last
  // step, so the list must not be empty.
  std::vector<Step> steps;
  bool heldAtEnd;
  std::vector<int> clickedAtEnd;
};

void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.name; }

class SlideOff : public testing::TestWithParam<SlideCase> {};

// The mouse keeps a hold it slid off; a finger lets go of it at once, and
// does not take it again by sliding back. Either way the press stays the UI's.
TEST_P(SlideOff, DecidesWhetherAHoldOutlastsThePointerLeavingTheButton) {
  const SlideCase& c = GetParam();
  UiButtonTracker tracker(c.slideOff);
  const std::vector<UiItem> pedals{button(10, kLeft), button(11, kRight)};
  for (const Step& step : c.steps) tracker.update(pedals, inputFor(step));
  EXPECT_EQ(tracker.pointerHeldOn(10), c.heldAtEnd);
  EXPECT_FALSE(tracker.pointerHeldOn(11)) << "sliding onto a button never presses it";
  EXPECT_EQ(tracker.clicked(), c.clickedAtEnd);
  // Only cases that end with the pointer down can still own the press. This includes those where
  // the finger has already lost its hold, so losing the hold must not hand the press to the game.
  if (c.steps.back().held) {
    EXPECT_TRUE(tracker.pointerCaptured());
  }
}

using enum UiButtonTracker::SlideOff;
// The first two cases run the same steps and differ only in the mode, which flips the expected
// hold. In FingerStayingOnHolds the pointer moves from (50, 25) to (60, 30), still inside the 100
// by 50 button, so movement alone does not drop a hold.
INSTANTIATE_TEST_SUITE_P(
    Pointer, SlideOff,
    testing::Values(SlideCase{"MouseKeepsItOff", Keeps, {down(kOnLeft), hold(kNowhere)}, true, {}},
                    SlideCase{"FingerLetsGoOff", Releases, {down(kOnLeft), hold(kNowhere)}, false, {}},
                    SlideCase{"FingerOntoAnotherButton", Releases, {down(kOnLeft), hold(kOnRight)}, false, {}},
                    SlideCase{"FingerBackOnDoesNotTakeItAgain", Releases,
                              {down(kOnLeft), hold(kNowhere), hold(kOnLeft)}, false, {}},
                    SlideCase{"FingerBackOnAndUpIsNoClick", Releases,
                              {down(kOnLeft), hold(kNowhere), up(kOnLeft)}, false, {}},
                    SlideCase{"FingerStayingOnHolds", Releases, {down(kOnLeft), hold({60, 30})}, true, {}},
                    SlideCase{"FingerTapClicks", Releases, {tap(kOnLeft)}, false, {10}},
                    SlideCase{"FingerUpOnItClicks", Releases, {down(kOnLeft), hold(kOnLeft), up(kOnLeft)}, false, {10}}),
    [](const testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

// The pointer never leaves the button or comes up here; turning interactable off in the second
// frame is enough to end the hold.
TEST(UiButtonTracker, ASwitchedOffButtonLetsGoOfItsHold) {
  UiButtonTracker tracker;
  tracker.update({button(10, kLeft)}, inputFor(down(kOnLeft)));
  tracker.update({button(10, kLeft, false)}, inputFor(hold(kOnLeft)));
  EXPECT_FALSE(tracker.pointerHeldOn(10));
}

struct CaptureCase {
  std::string name;
  std::vector<UiItem> items;
  glm::vec2 at;
  // Decided in the frame of the press and expected to stay the same until the pointer comes up.
  bool captured;
};

void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.name; }

class PointerCapture : public testing::TestWithParam<CaptureCase> {};

// The second step moves each press to the opposite side: a captured one slides off to kNowhere, an
// uncaptured one slides onto the left button. A tracker that decided capture afresh each frame
// would fail one or the other.
TEST_P(PointerCapture, TellsTheGameWhetherAPressBelongsToTheUiUntilItEnds) {
  UiButtonTracker tracker;
  tracker.update(GetParam().items, inputFor(down(GetParam().at)));
  EXPECT_EQ(tracker.pointerCaptured(), GetParam().captured);
  // Sliding on or off a button changes nothing until the pointer comes up.
  tracker.update(GetParam().items, inputFor(hold(GetParam().captured ? kNowhere : kOnLeft)));
  EXPECT_EQ(tracker.pointerCaptured(), GetParam().captured);
  tracker.update(GetParam().items, inputFor(up(kNowhere)));
  EXPECT_FALSE(tracker.pointerCaptured());
}

// A greyed button gives no click but still captures the press. The right edge is exclusive: kLeft
// starts at 0 and is 100 wide, so x = 100 is already outside. A blocking panel hides the button
// below it and does not capture the press itself.
INSTANTIATE_TEST_SUITE_P(
    Pointer, PointerCapture,
    testing::Values(CaptureCase{"OnAButton", {button(1, kLeft)}, kOnLeft, true},
                    CaptureCase{"BesideIt", {button(1, kLeft)}, kNowhere, false},
                    CaptureCase{"OnAGreyedButton", {button(1, kLeft, false)}, kOnLeft, true},
                    CaptureCase{"RightEdgeIsOutside", {button(1, kLeft)}, {100, 25}, false},
                    CaptureCase{"ButtonUnderABlockingPanel", {button(1, kLeft), panel(kLeft, true)}, kOnLeft, false}),
    [](const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
