/*
 * Feeds key, gamepad and stick states into an Input and checks which focus commands FocusKeys
 * reads from them. The table covers a single read of a fresh pair of objects; the tests after it
 * keep one FocusKeys over many reads, since repeats and stick steps depend on what earlier reads
 * saw. Time enters only as the frame length passed to read(), so the timings can be counted in
 * frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/FocusKeys.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PressCase {
  std::string name;
  std::function<void(Input&)> act;
  // Empty when the input asks for no move.
  std::optional<FocusDirection> move;
  bool press;
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class FocusKeyPresses : public testing::TestWithParam<PressCase> {};

TEST_P(FocusKeyPresses, AskTheFocusForAMoveOrAPress) {
  const PressCase& c = GetParam();
  Input input;
  c.act(input);
  FocusKeys keys;
  const FocusCommands commands = keys.read(input, kFrame);
  EXPECT_EQ(commands.move, c.move);
  EXPECT_EQ(commands.press, c.press);
}

using D = FocusDirection;
// Positive "Stick Y" means up. From rest a deflection of 0.5 does nothing, while 0.9 moves. With
// -0.8 sideways and 0.65 upwards the larger deflection decides, giving Left.
INSTANTIATE_TEST_SUITE_P(
    Devices, FocusKeyPresses,
    testing::Values(PressCase{"ArrowKey", [](Input& i) { i.pressKey("left"); }, D::Left, false},
                    PressCase{"Dpad", [](Input& i) { i.pressPadButton("down"); }, D::Down, false},
                    PressCase{"StickPushedUp", [](Input& i) { i.setAxis("Stick Y", 0.9f); }, D::Up, false},
                    PressCase{"StickMostlySideways", [](Input& i) { i.setAxis("Stick X", -0.8f); i.setAxis("Stick Y", 0.65f); },
                              D::Left, false},
                    PressCase{"StickResting", [](Input& i) { i.setAxis("Stick X", 0.5f); }, std::nullopt, false},
                    PressCase{"Enter", [](Input& i) { i.pressKey("return"); }, std::nullopt, true},
                    PressCase{"KeypadEnter", [](Input& i) { i.pressKey("keypad enter"); }, std::nullopt, true},
                    PressCase{"Space", [](Input& i) { i.pressKey("space"); }, std::nullopt, true},
                    PressCase{"PadA", [](Input& i) { i.pressPadButton("a"); }, std::nullopt, true},
                    PressCase{"PadBIsNotAPress", [](Input& i) { i.pressPadButton("b"); }, std::nullopt, false},
                    PressCase{"WasdIsNotAMove", [](Input& i) { i.pressKey("w"); }, std::nullopt, false},
                    PressCase{"TheDrivingAxesAreNotAMove", [](Input& i) { i.setAxis("Vertical", 1.0f); }, std::nullopt,
                              false}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

// Frames at which a direction held from frame 0 moves the focus.
std::vector<int> movesWhileHeld(const std::function<void(Input&)>& hold, int frames) {
  Input input;
  FocusKeys keys;
  std::vector<int> at;
  for (int f = 0; f < frames; ++f) {
    // Called again in each frame, as a device would report it. A repeated press of a key already
    // held must not count as a new one, or the focus would move in each frame.
    hold(input);
    if (keys.read(input, kFrame).move) at.push_back(f);
    input.endFrame();
  }
  return at;
}

TEST(FocusKeys, AHeldDirectionRepeatsAfterAPause) {
  // 0.45 s is frame 27, then every 0.15 s (9 frames).
  const std::vector<int> expected{0, 27, 36, 45};
  // Keys and stick must give the same list. Fifty frames cover 0 to 49, so the next repeat, due at
  // 54, stays out.
  EXPECT_EQ(movesWhileHeld([](Input& i) { i.pressKey("right"); }, 50), expected);
  EXPECT_EQ(movesWhileHeld([](Input& i) { i.setAxis("Stick X", 1.0f); }, 50), expected);
}

TEST(FocusKeys, TheStickStepsOnceUntilItIsLetBack) {
  Input input;
  FocusKeys keys;
  const auto moveAt = [&](float y) {
    input.setAxis("Stick Y", y);
    return keys.read(input, kFrame).move;
  };
  // Letting go takes a smaller deflection than pushing does. The table shows that 0.5 does not
  // start a move from rest, yet here it does not end a push either; 0.2 does. The six reads last
  // 0.1 s, too short for the 0.45 s repeat to be mistaken for a step.
  EXPECT_EQ(moveAt(-0.7f), D::Down);
  EXPECT_EQ(moveAt(-0.5f), std::nullopt) << "still pushed: no second step";
  EXPECT_EQ(moveAt(-0.62f), std::nullopt) << "back over the threshold without letting go";
  EXPECT_EQ(moveAt(-0.2f), std::nullopt);
  EXPECT_EQ(moveAt(-0.7f), D::Down) << "let back, pushed again";
  EXPECT_EQ(moveAt(0.7f), D::Up) << "flicked the other way";
}

TEST(FocusKeys, ANewDirectionMovesAtOnceWhileAnotherIsHeld) {
  Input input;
  FocusKeys keys;
  input.pressKey("down");
  EXPECT_EQ(keys.read(input, kFrame).move, D::Down);
  input.endFrame();
  input.pressKey("right");
  EXPECT_EQ(keys.read(input, kFrame).move, D::Right);
  input.endFrame();
  input.releaseKey("right");
  EXPECT_EQ(keys.read(input, kFrame).move, std::nullopt) << "letting go is not a step";
  input.endFrame();
  // Counts reads after the one that saw the release, starting at 1 for the first of them. The
  // expected 27 frames of 1/60 s are the full 0.45 s pause, so the time "down" was held earlier
  // earns it nothing.
  int frames = 1;
  while (!keys.read(input, kFrame).move) ++frames;
  EXPECT_EQ(frames, 27) << "the key still held takes over, repeating after the pause";
}

}  // namespace
}  // namespace engine
