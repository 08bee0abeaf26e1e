/*
 * Drives a car through simulated time and checks where it ends up, how fast it goes and which way
 * it points. Each test presses keys, sets axes, holds on-screen buttons or drags the steering
 * wheel, then lets the world step so that the controller and the physics act on it. Input stays as
 * it was set until a test changes it, so a key pressed before drive() is held all through it.
 * Forward is +z and right is +x, and speed is signed, with negative values for reversing.
 * Parameterised suites run one body over several controls that must have the same effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tests/scripts/VehicleControllerScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using vehicle_test::kStep;
using vehicle_test::kWheelCentre;
using vehicle_test::VehicleControllerScene;

class Driving : public VehicleControllerScene {
 public:
  // A second of steps before each test body, so that the drop onto the suspension is not measured
  // as movement.
  Driving() { drive(1.0f); }  // settles on its suspension

  // Holds "up" for the given time and gives the highest speed reached.
  float driveForward(float seconds) {
    // The key is let go before returning, so a later drive() rolls on without throttle unless the
    // test presses something again. The peak starts at 0, so a car that only rolled backwards
    // would report 0.
    input().pressKey("up");
    float top = 0.0f;
    for (float t = 0.0f; t < seconds; t += kStep) {
      world.step(kStep);
      top = std::max(top, controller().speedKmh());
    }
    input().releaseKey("up");
    return top;
  }
  // Drags the pointer from `from` to `to` round the wheel's centre, in small moves.
  void dragWheel(float fromDegrees, float toDegrees) {
    const float radius = 80.0f;
    const int moves = 12;
    // The bounds are inclusive: 13 pointer positions make 12 moves, the first one taking hold at
    // `from`. A sweep from -90 to 0 advances 7.5 degrees a step. The pointer is still held at the
    // end, so the wheel stays turned until a test releases it.
    for (int i = 0; i <= moves; ++i) {
      const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / moves);
      input().setPointer(kWheelCentre + radius * Vec2(std::cos(a), std::sin(a)), true);
      world.step(kStep);
    }
  }
};

TEST_F(Driving, StandsStillOnItsWheelsWithoutInput) {
  const Vec3 at = position();
  drive(2.0f);
  EXPECT_LT(glm::length(position() - at), 0.01f);
  EXPECT_NEAR(controller().speedKmh(), 0.0f, 0.05f);
}

TEST_F(Driving, UpHeldDrivesStraightAheadUpToTheParkingTopSpeed) {
  // 25 km/h is 6.9 m/s, so 12 s at full speed would cover 83 m; asking for 50 m leaves room for
  // the acceleration.
  const float top = driveForward(12.0f);

  EXPECT_NEAR(top, 25.0f, 1.0f);
  EXPECT_GT(position().z, 50.0f);
  EXPECT_NEAR(position().x, 0.0f, 0.05f) << "no drift sideways";
  EXPECT_NEAR(forward().z, 1.0f, 1e-3f);
}

// `hold` only starts the control and must leave it held, because the test steps the world
// afterwards. The forward and the brake suites share this type.
struct ControlCase {
  const char* name;
  std::function<void(VehicleControllerScene&, engine::Input&)> hold;
};

// GoogleTest finds this overload through the namespace of the parameter's type and prints the
// case's name on failure instead of its raw bytes.
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class ForwardControls : public Driving, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ForwardControls, DriveForward) {
  GetParam().hold(*this, input());
  drive(3.0f);

  EXPECT_GT(controller().speedKmh(), 15.0f);
  EXPECT_GT(position().z, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    VehicleController, ForwardControls,
    ::testing::Values(ControlCase{"W", [](auto&, engine::Input& in) { in.pressKey("w"); }},
                      ControlCase{"GamepadAxis", [](auto&, engine::Input& in) { in.setAxis("Vertical", 1.0f); }},
                      ControlCase{"AcceleratorButton", [](VehicleControllerScene& s,
                                                          engine::Input&) { s.button("Accelerator").setHeld(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driving, AStoppedEngineDoesNotDrive) {
  controller().toggleEngine();
  // Shows that one toggle took a running engine to Off; without that, a car that stays put would
  // prove nothing about the engine.
  ASSERT_EQ(controller().engineState(), engine::EngineState::Off);
  const Vec3 at = position();

  driveForward(3.0f);

  EXPECT_LT(glm::length(position() - at), 0.02f);
}

TEST_F(Driving, StoppingTheEngineWhileDrivingLetsItRollToAStop) {
  input().pressKey("up");
  drive(3.0f);
  const float speed = controller().speedKmh();
  ASSERT_GT(speed, 15.0f);

  // The "up" key is deliberately not released, so only the engine's state can explain the loss of
  // speed. The roll to a stop gets up to 30 s because nothing brakes.
  controller().toggleEngine();
  drive(1.0f);
  EXPECT_LT(controller().speedKmh(), speed) << "no drive while the key is still held";
  EXPECT_TRUE(driveUntil([&] { return controller().speedKmh() < 0.1f; }, 30.0f));
}

TEST_F(Driving, DuringTheStartUpItDoesNotDriveAndThenItDoes) {
  controller().toggleEngine();
  // The first toggle stops the engine and this one starts it again. The 0.9 s below ends just
  // inside the start-up, and the 2 s after it leave about 1.9 s of real driving.
  controller().toggleEngine();  // the start-up: 1 s
  input().pressKey("up");
  const Vec3 at = position();
  drive(0.9f);
  EXPECT_LT(glm::length(position() - at), 0.02f);

  drive(2.0f);
  EXPECT_GT(position().z, at.z + 1.0f);
}

// `side` multiplies the sideways results so that one set of bounds serves both directions: a left
// turn ending at x = -3 gives -3 * -1 = 3, which passes the check for more than 2.
struct SteerCase {
  const char* name;
  bool wheelMode;
  std::function<void(Driving&)> steer;
  float side;  // +1: turns right (towards +x), -1: left
};

void PrintTo(const SteerCase& c, std::ostream* out) { *out << c.name; }

class Steering : public Driving, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, TurnsTheCarThatWay) {
  const SteerCase& c = GetParam();
  // The mode is set before the steering starts, since a drag counts in one mode and the steer
  // buttons in the other. "up" is pressed first as well, so the car already pulls away during the
  // steps that a drag takes.
  controller().setSteeringWheelMode(c.wheelMode);
  input().pressKey("up");
  c.steer(*this);
  drive(3.0f);

  EXPECT_GT(position().x * c.side, 2.0f);
  EXPECT_GT(forward().x * c.side, 0.4f) << "the heading turned";
  EXPECT_GT(controller().speedKmh(), 5.0f) << "and it still drives";
}

// The keys appear with the wheel mode both off and on, as they steer in either. The anticlockwise
// drag runs on to -200 and so crosses -180, where an angle taken with atan2 jumps by a full turn;
// the car must still go left.
INSTANTIATE_TEST_SUITE_P(
    VehicleController, Steering,
    ::testing::Values(
        SteerCase{"RightKey", false, [](Driving& d) { d.world.input().pressKey("right"); }, 1.0f},
        SteerCase{"LeftKey", false, [](Driving& d) { d.world.input().pressKey("left"); }, -1.0f},
        SteerCase{"D", true, [](Driving& d) { d.world.input().pressKey("d"); }, 1.0f},
        SteerCase{"A", true, [](Driving& d) { d.world.input().pressKey("a"); }, -1.0f},
        SteerCase{"GamepadAxis", false, [](Driving& d) { d.world.input().setAxis("Horizontal", -0.6f); }, -1.0f},
        SteerCase{"RightButton", false, [](Driving& d) { d.button("SteerButtons/Right").setHeld(true); }, 1.0f},
        SteerCase{"LeftButton", false, [](Driving& d) { d.button("SteerButtons/Left").setHeld(true); }, -1.0f},
        // Screen angles run clockwise: -90 is the top of the wheel, 0 its right side.
        SteerCase{"WheelTurnedClockwise", true, [](Driving& d) { d.dragWheel(-90.0f, 0.0f); }, 1.0f},
        SteerCase{"WheelTurnedAnticlockwise", true, [](Driving& d) { d.dragWheel(-90.0f, -200.0f); }, -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoSteerCase {
  const char* name;
  bool wheelMode;
  std::function<void(Driving&)> attempt;
};

void PrintTo(const NoSteerCase& c, std::ostream* out) { *out << c.name; }

class IgnoredSteering : public Driving, public ::testing::WithParamInterface<NoSteerCase> {};

// The counterpart of the steering suite: the same kind of input in a mode or place where it must
// not count. The z check makes sure the car really drove, since a parked one would also stay at x
// = 0.
TEST_P(IgnoredSteering, LeavesTheCarGoingStraight) {
  controller().setSteeringWheelMode(GetParam().wheelMode);
  input().pressKey("up");
  GetParam().attempt(*this);
  drive(3.0f);

  EXPECT_NEAR(position().x, 0.0f, 0.05f);
  EXPECT_GT(position().z, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(VehicleController, IgnoredSteering,
                         ::testing::Values(NoSteerCase{"WheelDragInButtonMode", false,
                                                       [](Driving& d) { d.dragWheel(-90.0f, 0.0f); }},
                                           NoSteerCase{"DragBesideTheWheel", true,
                                                       [](Driving& d) {
                                                         // Held first well to the wheel's right, then swept as if round
                                                         // it.
                                                         d.world.input().setPointer({700.0f, 300.0f}, true);
                                                         // This step lets the controller meet the press
                                                         // beside the wheel before the pointer moves. Without
                                                         // it the first position would be overwritten unseen,
                                                         // and there would be no sweep to ignore.
                                                         d.world.step(kStep);
                                                         d.world.input().setPointer({700.0f, 500.0f}, true);
                                                       }},
                                           NoSteerCase{"SteerButtonsInWheelMode", true,
                                                       [](Driving& d) {
                                                         // Hidden with their group, so a stale hold counts for nothing.
                                                         d.button("SteerButtons/Right").setHeld(true);
                                                       }},
                                           NoSteerCase{"OppositeKeys", false,
                                                       [](Driving& d) {
                                                         // Both keys stay down for the whole drive, and the
                                                         // two directions must cancel to straight ahead
                                                         // rather than one winning.
                                                         d.world.input().pressKey("left");
                                                         d.world.input().pressKey("right");
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// How the player's gamepad sensitivity shapes steering: the stick bends
// through stickExponent (the keys' speed: VehicleControllerKeySteeringTest).
struct StickCase {
  const char* name;
  float stickExponent;
  float stick;
  float expectedSteering;
};

void PrintTo(const StickCase& c, std::ostream* out) { *out << c.name; }

class StickSensitivity : public Driving, public ::testing::WithParamInterface<StickCase> {};

// The expected value is the stick's size raised to the exponent, with its sign kept: -0.5 with
// exponent 2 gives -0.25, and 0.25 with exponent 0.5 gives 0.5. An exponent of -3 behaves as 1, so
// 0.5 stays 0.5. The car stands still here, and the second of driving gives the steering time to
// settle.
TEST_P(StickSensitivity, SetsHowFarTheFrontWheelsTurn) {
  const StickCase& c = GetParam();
  controller().stickExponent = c.stickExponent;
  input().setAxis("Horizontal", c.stick);
  drive(1.0f);
  EXPECT_NEAR(controller().steeringNow(), c.expectedSteering, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(VehicleController, StickSensitivity,
                         ::testing::Values(StickCase{"Linear", 1.0f, 0.5f, 0.5f},
                                           StickCase{"GentleAtTheCentre", 2.0f, -0.5f, -0.25f},
                                           StickCase{"Keen", 0.5f, 0.25f, 0.5f},
                                           StickCase{"CurveIgnoresANonsenseExponent", -3.0f, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driving, TheWheelSpringsBackWhenLetGo) {
  controller().setSteeringWheelMode(true);
  input().pressKey("up");
  dragWheel(-90.0f, 0.0f);
  drive(1.0f);
  // Releases the pointer where it is, so that letting go is the only change and not a last move of
  // the wheel.
  input().setPointer(input().pointerPosition(), false);
  drive(1.0f);  // the wheel and the front wheels are straight again
  // Taken a second after the release, once the steering has had time to centre. The difference of
  // two unit vectors is about the angle between them in radians, so the 0.01 allowed below is
  // roughly half a degree over 2 s.
  const Vec3 heading = forward();

  drive(2.0f);

  EXPECT_GT(heading.x, 0.1f) << "it had turned";
  EXPECT_LT(glm::length(forward() - heading), 0.01f) << "and now holds its heading";
}

TEST_F(Driving, DownBrakesFirstAndThenReversesUpToTheReverseTopSpeed) {
  input().pressKey("up");
  drive(4.0f);
  input().releaseKey("up");
  ASSERT_GT(controller().speedKmh(), 20.0f);

  // From 25 km/h (6.9 m/s) down to 1.5 km/h takes about 1 s at 6.5 m/s^2 but 2.6 s at 2.5. Even
  // from 20 km/h the weaker pull would need 2 s, so the 1.3 s limit tells the two apart.
  input().pressKey("down");
  // Braking, not the engine pulling backwards: about 6.5 m/s^2 against 2.5.
  EXPECT_TRUE(driveUntil([&] { return controller().speedKmh() < 1.5f; }, 1.3f));
  EXPECT_FALSE(controller().reverseGear()) << "still braking until it has stopped";
  // The reversing distance is measured from here, not from the start, because the car has first
  // driven forward and z is still well above 0.
  const float stoppedAtZ = position().z;
  drive(8.0f);

  EXPECT_TRUE(controller().reverseGear());
  EXPECT_NEAR(controller().speedKmh(), -10.0f, 1.0f);
  EXPECT_LT(position().z, stoppedAtZ - 10.0f);
}

TEST_F(Driving, UpWhileReversingBrakesAndThenDrivesForward) {
  input().pressKey("down");
  drive(4.0f);
  input().releaseKey("down");
  ASSERT_LT(controller().speedKmh(), -8.0f);

  input().pressKey("up");
  // The same distinction in the other direction: shedding 10 km/h takes about 0.4 s with the
  // brakes and over 1 s with the engine alone, so 0.8 s only fits braking.
  EXPECT_TRUE(driveUntil([&] { return controller().speedKmh() > -0.5f; }, 0.8f));
  drive(3.0f);

  EXPECT_FALSE(controller().reverseGear());
  EXPECT_GT(controller().speedKmh(), 10.0f);
}

TEST_F(Driving, TheReverseButtonDrivesBackwards) {
  button("Reverse").setHeld(true);
  drive(3.0f);

  EXPECT_LT(controller().speedKmh(), -8.0f);
  EXPECT_LT(position().z, -3.0f);
}

class Brakes : public Driving, public ::testing::WithParamInterface<ControlCase> {};

// The speed is compared by size because "down" style braking that slipped into reverse would give
// a negative speed and pass a plain upper bound. Stopping from 25 km/h within 1.5 s needs about
// 4.6 m/s^2 on average.
TEST_P(Brakes, StopTheCarQuicklyAndHoldIt) {
  input().pressKey("up");
  drive(4.0f);
  input().releaseKey("up");
  GetParam().hold(*this, input());

  EXPECT_TRUE(driveUntil([&] { return std::abs(controller().speedKmh()) < 0.1f; }, 1.5f));
  const Vec3 stoppedAt = position();
  drive(2.0f);
  EXPECT_LT(glm::length(position() - stoppedAt), 0.02f) << "neither creeps on nor reverses";
}

INSTANTIATE_TEST_SUITE_P(VehicleController, Brakes,
                         ::testing::Values(ControlCase{"Space", [](auto&, engine::Input& in) { in.pressKey("space"); }},
                                           ControlCase{"BrakeButton",
                                                       [](VehicleControllerScene& s, engine::Input&) {
                                                         s.button("Brake").setHeld(true);
                                                       }},
                                           ControlCase{"BrakeWinsOverTheAccelerator",
                                                       [](VehicleControllerScene&, engine::Input& in) {
                                                         // The test has just released "up", so it is pressed
                                                         // again here to have both controls down together.
                                                         // The car must then stop and stay stopped although
                                                         // the accelerator is still held.
                                                         in.pressKey("up");
                                                         in.pressKey("space");
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driving, NonNumbersFromAGamepadOrACallerNeitherDriveNorBreakTheCar) {
  // One NaN in a calculation spreads to whatever is computed from it. The bounds below catch that
  // too: each comparison with NaN is false, so a NaN position fails the check.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  input().setAxis("Vertical", nan);
  input().setAxis("Horizontal", nan);
  const Vec3 at = position();
  drive(1.0f);
  // Set between frames, these drive the next fixed steps.
  controller().setThrottle(nan);
  controller().setBrake(nan);
  controller().setSteering(nan);
  drive(1.0f);
  EXPECT_LT(glm::length(position() - at), 0.02f);

  // Valid readings replace the bad ones without resetting the controller, so a NaN kept in its
  // throttle, brake or steering state would show up here.
  input().setAxis("Vertical", 1.0f);
  input().setAxis("Horizontal", 0.0f);
  drive(2.0f);
  EXPECT_GT(position().z, at.z + 1.0f) << "drives once the readings are sane";
  EXPECT_NEAR(position().x, at.x, 0.05f) << "and the steering was not left broken";
}

TEST_F(Driving, AFrozenKinematicCarIsNotDrivenAndDrivesOnWhenReleased) {
  body().setKinematic(true);
  const Vec3 frozenAt = position();
  input().pressKey("up");
  drive(2.0f);
  // Exact equality, not a tolerance: a kinematic body must not be moved at all by the held key.
  // The key stays down, so the drive after the release needs no new press.
  EXPECT_EQ(position(), frozenAt);

  body().setKinematic(false);
  drive(2.0f);
  EXPECT_GT(position().z, frozenAt.z + 1.0f);
}

TEST_F(Driving, ADisabledControllerStopsDriving) {
  input().pressKey("up");
  drive(2.0f);
  // "up" is still held, so the car can only lose speed if the disabled controller no longer
  // applies drive. It rolls out without brakes, hence the long limit.
  controller().setEnabled(false);

  EXPECT_TRUE(driveUntil([&] { return controller().speedKmh() < 0.1f; }, 25.0f));
}

TEST_F(Driving, DrivesAgainAfterItsObjectWasSwitchedOffAndOn) {
  car().setActive(false);
  drive(0.5f);
  car().setActive(true);
  // Gives the car time to settle on its suspension again before the reference position is read, so
  // that movement from switching it back on is not counted as driving.
  drive(0.5f);
  const Vec3 at = position();

  driveForward(2.0f);

  EXPECT_GT(position().z, at.z + 1.0f);
}

TEST_F(Driving, DestroyingTheCarWhileItDrivesIsClean) {
  input().pressKey("up");
  drive(1.0f);
  // From here on car(), controller() and body() have no object to speak for, so the test only uses
  // the world: it steps on for half a second and looks the car up by name.
  world.destroy(car());
  world.advance(0.5f, kStep);
  EXPECT_EQ(world.find("Player"), nullptr);
}

TEST_F(Driving, RemovingTheControllerTakesTheWheelsAway) {
  // Only the component goes and the car object stays, so position() can still be read once the car
  // has had a second to drop.
  world.destroy(controller());
  drive(1.0f);

  // Without its suspension the car rests on its body box, 0.3 m below its origin.
  EXPECT_NEAR(position().y, 0.3f, 0.02f);
}

}  // namespace
