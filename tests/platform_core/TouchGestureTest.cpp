/*
 * Feeds scripted touches into an Input and checks the drag and pinch that TouchGesture::of reads
 * from them. Each table row holds two steps: one puts fingers down, the other moves, lifts or
 * marks them in the next frame. The single test body runs both with endFrame between them, so
 * movement is measured from the down positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/TouchGesture.h"

// What a camera reads from the fingers of one frame: a drag, a pinch, and
// nothing from fingers that are the UI's or set aside.
namespace {

using engine::Input;
using engine::Vec2;

struct GestureCase {
  std::string name;
  // Before the frame: the fingers come down (their frame ended).
  std::function<void(Input&)> down;
  // During the frame.
  std::function<void(Input&)> frame;
  std::set<int> ignored;
  Vec2 drag;
  // Finger distance at the end of the frame divided by that at its start; 1 means no pinch.
  float pinch;
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }

class Gesture : public testing::TestWithParam<GestureCase> {};

TEST_P(Gesture, ReadsTheGamesFingers) {
  const GestureCase& c = GetParam();
  Input input;
  c.down(input);
  input.endFrame();
  c.frame(input);
  const engine::TouchGesture gesture = engine::TouchGesture::of(input, c.ignored);
  EXPECT_NEAR(gesture.dragPixels.x, c.drag.x, 1e-4f);
  EXPECT_NEAR(gesture.dragPixels.y, c.drag.y, 1e-4f);
  EXPECT_NEAR(gesture.pinchScale, c.pinch, 1e-4f);
}

// The fingers start 200 pixels apart with their midpoint at (500, 300), which the two-finger rows
// measure from.
const auto kTwoFingers = [](Input& in) {
  in.touchDown(0, {400, 300});
  in.touchDown(1, {600, 300});
};

INSTANTIATE_TEST_SUITE_P(
    Fingers, Gesture,
    testing::Values(
        GestureCase{"NoFingers", [](Input&) {}, [](Input&) {}, {}, {0, 0}, 1.0f},
        GestureCase{"OneFingerDrags", [](Input& in) { in.touchDown(0, {100, 100}); },
                    [](Input& in) { in.touchMove(0, {130, 90}); }, {}, {30, -10}, 1.0f},
        GestureCase{"TwoFingersDragTogether", kTwoFingers,
                    [](Input& in) {
                      in.touchMove(0, {420, 310});
                      in.touchMove(1, {620, 310});
                    },
                    {}, {20, 10}, 1.0f},
        GestureCase{"SpreadApartIsAPinchOut", kTwoFingers,
                    [](Input& in) {
                      // 300 pixels apart against 200 gives 1.5, and the midpoint stays at x 500,
                      // so nothing is dragged.
                      in.touchMove(0, {350, 300});
                      in.touchMove(1, {650, 300});
                    },
                    {}, {0, 0}, 1.5f},
        GestureCase{"OneFingerStillTheOtherInwards", kTwoFingers, [](Input& in) { in.touchMove(1, {500, 300}); }, {},
                    {-50, 0}, 0.5f},
        GestureCase{"AFingerOnTheUiIsLeftOut", kTwoFingers,
                    [](Input& in) {
                      // If finger 1 still counted, the drag would be (10 + 300) / 2 = 155 and the
                      // pinch 490 / 200 = 2.45.
                      in.setTouchOnUi(1, true);
                      in.touchMove(0, {410, 300});
                      in.touchMove(1, {900, 300});
                    },
                    {}, {10, 0}, 1.0f},
        GestureCase{"AnIgnoredFingerIsLeftOut", kTwoFingers, [](Input& in) { in.touchMove(0, {300, 300}); }, {0},
                    {0, 0}, 1.0f},
        GestureCase{"ALiftedFingerIsLeftOut", kTwoFingers,
                    [](Input& in) {
                      in.touchMove(1, {700, 300});
                      in.touchUp(1);
                    },
                    {}, {0, 0}, 1.0f},
        GestureCase{"FingersOnTopOfEachOtherGiveNoPinch",
                    [](Input& in) {
                      // The midpoint goes from x 401 to 500, a drag of 99. The distance grows from
                      // 2 to 200, yet a start this close must give 1, not a scale of 100.
                      in.touchDown(0, {400, 300});
                      in.touchDown(1, {402, 300});
                    },
                    [](Input& in) { in.touchMove(1, {600, 300}); }, {}, {99, 0}, 1.0f}),
    [](const testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

}  // namespace
