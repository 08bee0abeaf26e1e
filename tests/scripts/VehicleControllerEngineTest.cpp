/*
 * Checks the controller's engine states and the switch between steer buttons and steering wheel,
 * apart from any driving. The engine goes from off through a timed start-up to running, and a
 * toggle acts on the state it finds; a table replays toggles against a running clock and compares
 * the state at set times. The mode tests look at which group of controls is active in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/scripts/VehicleControllerScene.h"

namespace {

using engine::EngineState;
using vehicle_test::kStep;
using vehicle_test::VehicleControllerScene;

// Turns a state into text so that a failure shows a word instead of a number. Whatever is neither
// Off nor Starting reads as Running.
const char* nameOf(EngineState s) {
  return s == EngineState::Off ? "Off" : s == EngineState::Starting ? "Starting" : "Running";
}

// Toggles at the given times and the state expected at later times; the
// start-up lasts 1 s of scaled time.
struct EngineCase {
  // Both lists must be in rising order of time, because the test walks through them once with one
  // index each. An empty list of expectations would end the loop at once and check nothing.
  const char* name;
  bool runningAtStart;
  std::vector<float> toggleAt;
  std::vector<std::pair<float, EngineState>> expected;
};

void PrintTo(const EngineCase& c, std::ostream* out) { *out << c.name; }

class EngineToggle : public VehicleControllerScene, public ::testing::WithParamInterface<EngineCase> {
 protected:
  // GoogleTest sets the parameter before it builds the fixture, so it can already choose the scene
  // here.
  EngineToggle() : VehicleControllerScene(GetParam().runningAtStart) {}
};

TEST_P(EngineToggle, FollowsItsThreeCases) {
  const EngineCase& c = GetParam();
  world.step(kStep);
  std::size_t nextToggle = 0;
  std::size_t nextCheck = 0;
  // Here t is the time that has passed before the frame and t + kStep the time after it. A toggle
  // at 0.5 comes just before the frame that ends at 0.52, so a check at 0.52 sees its first
  // effect. The 1e-4 absorbs the rounding of repeatedly adding 0.02.
  for (float t = kStep; nextCheck < c.expected.size(); t += kStep) {
    if (nextToggle < c.toggleAt.size() && t >= c.toggleAt[nextToggle] - 1e-4f) {
      controller().toggleEngine();
      ++nextToggle;
    }
    world.step(kStep);
    if (t + kStep >= c.expected[nextCheck].first - 1e-4f) {
      // One side is a std::string so that the text is compared and not two pointers.
      EXPECT_EQ(nameOf(controller().engineState()), std::string(nameOf(c.expected[nextCheck].second)))
          << "at " << c.expected[nextCheck].first << " s";
      ++nextCheck;
    }
  }
}

// Started at 0.5, the engine runs from about 1.5, and the checks at 1.46 and 1.54 stand on either
// side with a little room. A toggle at 1.0 that restarted the start-up would move its end to about
// 2.0 and fail the check at 1.54.
INSTANTIATE_TEST_SUITE_P(
    VehicleController, EngineToggle,
    ::testing::Values(
        EngineCase{"RunningAtStart", true, {}, {{0.1f, EngineState::Running}, {3.0f, EngineState::Running}}},
        EngineCase{"OffAtStart", false, {}, {{0.1f, EngineState::Off}, {3.0f, EngineState::Off}}},
        EngineCase{"RunningIsStoppedAtOnce", true, {0.5f}, {{0.52f, EngineState::Off}, {3.0f, EngineState::Off}}},
        EngineCase{"OffStartsAndRunsAfterTheStartUp",
                   false,
                   {0.5f},
                   {{0.52f, EngineState::Starting}, {1.46f, EngineState::Starting}, {1.54f, EngineState::Running}}},
        EngineCase{"ToggleDuringTheStartUpNeitherStopsNorRestartsIt",
                   false,
                   {0.5f, 1.0f},
                   {{1.02f, EngineState::Starting}, {1.54f, EngineState::Running}}},
        EngineCase{"StartedThenStoppedAgain",
                   false,
                   {0.5f, 2.0f, 2.5f},
                   {{2.02f, EngineState::Off}, {2.52f, EngineState::Starting}, {3.54f, EngineState::Running}}}),
    [](const auto& info) { return std::string(info.param.name); });

class EngineOffAtStart : public VehicleControllerScene {
 protected:
  EngineOffAtStart() : VehicleControllerScene(false) {}
};

TEST_F(EngineOffAtStart, TheStartUpWaitsWhileTheGameIsPaused) {
  world.step(kStep);
  controller().toggleEngine();
  world.setTimeScale(0.0f);
  // Three times the length of the start-up, so a timer on unscaled time would have finished.
  // Afterwards 0.9 s is still too short and 0.2 s more passes the full second.
  world.advance(3.0f, kStep);
  EXPECT_EQ(controller().engineState(), EngineState::Starting);

  world.setTimeScale(1.0f);
  world.advance(0.9f, kStep);
  EXPECT_EQ(controller().engineState(), EngineState::Starting);
  world.advance(0.2f, kStep);
  EXPECT_EQ(controller().engineState(), EngineState::Running);
}

class SteeringMode : public VehicleControllerScene {
 protected:
  // The object found is dereferenced before its flag is read, so the lookup has to find hidden
  // objects too.
  bool wheelShown() { return world.find("Canvas/Wheel")->activeSelf(); }
  bool buttonsShown() { return world.find("Canvas/SteerButtons")->activeSelf(); }
};

TEST_F(SteeringMode, StartsOnTheSteerButtonsWithTheWheelHidden) {
  // No frame has been stepped yet, so the right controls must be showing as soon as the scene is
  // adopted.
  EXPECT_FALSE(controller().steeringWheelMode());
  EXPECT_FALSE(wheelShown());
  EXPECT_TRUE(buttonsShown());
}

TEST_F(SteeringMode, ShowsTheControlsOfTheModeAndHidesTheOthers) {
  // The repeated true checks that setting the mode it already has changes nothing.
  for (bool on : {true, false, true, true, false}) {
    controller().setSteeringWheelMode(on);
    world.step(kStep);
    EXPECT_EQ(controller().steeringWheelMode(), on);
    EXPECT_EQ(wheelShown(), on);
    EXPECT_EQ(buttonsShown(), !on);
  }
}

TEST_F(SteeringMode, ButtonsCanSwitchItByName) {
  // The name is plain text, so renaming the method would break this call at run time and not when
  // compiling. The effect is checked without stepping a frame.
  world.callMethod(controller(), "setSteeringWheelMode", true);
  EXPECT_TRUE(wheelShown());
  world.callMethod(controller(), "toggleEngine");
  EXPECT_EQ(controller().engineState(), EngineState::Off);
}

TEST(SteeringModeUnwired, WorksWithoutItsUiObjects) {
  // A bare world with no canvas, buttons or rigid body, so the controller has to cope with having
  // nothing to show, hide or drive.
  engine::World world;
  auto& car = world.createObject("Car");
  auto& controller = car.addComponent<engine::VehicleController>();
  controller.setSteeringWheelMode(true);
  world.advance(0.5f, kStep);
  EXPECT_TRUE(controller.steeringWheelMode());
  EXPECT_EQ(controller.speedKmh(), 0.0f) << "no rigid body, no vehicle";
}

}  // namespace
