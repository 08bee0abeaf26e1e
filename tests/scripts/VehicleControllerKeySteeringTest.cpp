/*
 * Measures how steering by key or button builds up, centres and is limited by speed. The car is
 * first brought to a chosen speed, which is held by switching "up" on and off on every step while
 * a steering key is pressed or released. The tests then read the steering value, where 1 is full
 * lock to the right and -1 to the left, or the change of heading. Settling and centring time
 * between phases matters, as each measurement assumes that the wheel starts straight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Assets/Scripts/settings/PlayerSettings.h"
#include "tests/scripts/VehicleControllerScene.h"

namespace {

using vehicle_test::kStep;
using vehicle_test::VehicleControllerScene;

constexpr float kParkingKmh = 7.2f;  // 2 m/s

// The keys and steer buttons on the flat ground, at a speed held by
// pressing "up" only while the car is slower.
class KeySteering : public VehicleControllerScene {
 public:
  KeySteering() { drive(1.0f); }

  // 0 points along +z and positive angles are to the right. The result wraps at 180 degrees, so
  // differences between two readings only hold for small turns such as the taps.
  float headingDegrees() { return glm::degrees(std::atan2(forward().x, forward().z)); }
  void cruiseFor(float kmh, float seconds) {
    // Half a step is taken off the limit so that rounding in the summed time can't add a step:
    // with seconds equal to kStep, t = 0 runs and t = kStep does not. Nothing brakes here, so a
    // car that is too fast just rolls until it is slower.
    for (float t = 0.0f; t < seconds - kStep / 2; t += kStep) {
      if (controller().speedKmh() < kmh) input().pressKey("up");
      else input().releaseKey("up");
      world.step(kStep);
    }
  }
  // Seconds of holding "right" at parking speed until the front wheels reach
  // the lock; infinity when they have not after 5 s.
  float secondsToLock() {
    // The key is still down on return. Callers release it and allow time for centring before they
    // measure again, or the next run would start at the lock.
    input().pressKey("right");
    for (float t = 0.0f; t < 5.0f; t += kStep) {
      cruiseFor(kParkingKmh, kStep);
      // The step just taken counts too, so reaching the lock in the first one reports kStep and
      // not 0.
      if (controller().steeringNow() > 0.99f) return t + kStep;
    }
    return std::numeric_limits<float>::infinity();
  }
};

struct TapCase {
  const char* name;
  float seconds;
  float leastDegrees, mostDegrees;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class KeyTap : public KeySteering, public ::testing::WithParamInterface<TapCase> {};

// A tap at parking speed is a correction of a few degrees, not a turn, and
// once the key is up the wheel centres and the car holds its new heading.
TEST_P(KeyTap, TurnsTheCarALittleAndTheWheelCentresAgain) {
  const TapCase& c = GetParam();
  cruiseFor(kParkingKmh, 3.0f);
  const float before = headingDegrees();
  input().pressKey("right");
  cruiseFor(kParkingKmh, c.seconds);
  input().releaseKey("right");
  // One second for the wheel to centre, and only then is the heading read; while the wheel is
  // still returning the car keeps turning. The steering must be exactly 0, since any remainder
  // would bend the path slowly.
  cruiseFor(kParkingKmh, 1.0f);
  EXPECT_EQ(controller().steeringNow(), 0.0f) << "the wheel is back at the centre";
  const float settled = headingDegrees();
  cruiseFor(kParkingKmh, 1.0f);

  EXPECT_GT(settled - before, c.leastDegrees);
  EXPECT_LT(settled - before, c.mostDegrees);
  EXPECT_NEAR(headingDegrees(), settled, 0.05f) << "it holds the heading";
}

INSTANTIATE_TEST_SUITE_P(VehicleController, KeyTap,
                         ::testing::Values(TapCase{"QuarterSecond", 0.25f, 0.2f, 2.0f},
                                           TapCase{"HalfSecond", 0.5f, 1.5f, 7.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The readings fall 0.1, 0.3 and 1.2 s after the press. A constant rate reaching the lock in 1 s
// would already give 0.1 at the first one, so the limit of 0.06 shows that the rate itself builds
// up.
TEST_F(KeySteering, AHeldKeyEasesTheWheelToTheLockInAboutASecond) {
  cruiseFor(kParkingKmh, 2.0f);
  input().pressKey("right");
  cruiseFor(kParkingKmh, 0.1f);
  const float early = controller().steeringNow();
  cruiseFor(kParkingKmh, 0.2f);
  const float atAThird = controller().steeringNow();
  cruiseFor(kParkingKmh, 0.9f);

  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 0.06f) << "the wheel starts turning gently";
  EXPECT_LT(atAThird, 0.35f);
  EXPECT_NEAR(controller().steeringNow(), 1.0f, 1e-6f) << "full lock at parking speed";
}

TEST_F(KeySteering, SwitchingKeysTurnsTheWheelBackThroughTheCentreWithoutAJump) {
  cruiseFor(kParkingKmh, 2.0f);
  input().pressKey("right");
  cruiseFor(kParkingKmh, 1.5f);
  input().releaseKey("right");
  // No step runs between the release and this press, so the controller goes straight from one key
  // to the other with the wheel at the right lock.
  input().pressKey("left");
  float previous = controller().steeringNow();
  float largestStep = 0.0f;
  for (float t = 0.0f; t < 2.0f; t += kStep) {
    cruiseFor(kParkingKmh, kStep);
    largestStep = std::max(largestStep, std::abs(controller().steeringNow() - previous));
    previous = controller().steeringNow();
  }
  EXPECT_NEAR(controller().steeringNow(), -1.0f, 1e-6f);
  EXPECT_LT(largestStep, 0.06f) << "lock widths in one 20 ms step";
}

TEST_F(KeySteering, TheSteerButtonsEaseAsTheKeysDo) {
  cruiseFor(kParkingKmh, 2.0f);
  button("SteerButtons/Left").setHeld(true);
  cruiseFor(kParkingKmh, 0.3f);
  EXPECT_LT(controller().steeringNow(), 0.0f);
  EXPECT_GT(controller().steeringNow(), -0.35f);
  cruiseFor(kParkingKmh, 1.0f);
  EXPECT_NEAR(controller().steeringNow(), -1.0f, 1e-6f);
}

struct SpeedCase {
  const char* name;
  float kmh;
  float leastLock, mostLock;
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class KeyLockBySpeed : public KeySteering, public ::testing::WithParamInterface<SpeedCase> {};

// The speed is reached before the key is pressed, and 2 s are enough for the wheel to reach
// whatever lock that speed allows.
TEST_P(KeyLockBySpeed, FallsAsTheCarGoesFaster) {
  const SpeedCase& c = GetParam();
  cruiseFor(c.kmh, 5.0f);
  input().pressKey("right");
  cruiseFor(c.kmh, 2.0f);
  EXPECT_GE(controller().steeringNow(), c.leastLock) << "at " << controller().speedKmh() << " km/h";
  EXPECT_LE(controller().steeringNow(), c.mostLock) << "at " << controller().speedKmh() << " km/h";
}

INSTANTIATE_TEST_SUITE_P(VehicleController, KeyLockBySpeed,
                         ::testing::Values(SpeedCase{"WalkingPace", 5.0f, 1.0f, 1.0f},
                                           SpeedCase{"Brisk", 16.0f, 0.65f, 0.9f},
                                           SpeedCase{"TopSpeed", 30.0f, 0.45f, 0.55f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeySteering, TheStickKeepsTheWholeLockAtSpeed) {
  cruiseFor(20.0f, 5.0f);
  // An axis is not subject to the speed limit on the lock: at 20 km/h it still gives 1, where a
  // key at 16 km/h is held to 0.9 at most.
  input().setAxis("Horizontal", 1.0f);
  cruiseFor(20.0f, 1.0f);
  EXPECT_NEAR(controller().steeringNow(), 1.0f, 1e-6f);
}

// Every sensitivity the settings screen can store gives a usable wheel, and
// the default one the feel of a real car's.
TEST_F(KeySteering, EveryStoredSensitivityReachesTheLockInAUsableTime) {
  const PlayerSetting& setting = PlayerSettings::keyboardSensitivity();
  cruiseFor(kParkingKmh, 2.0f);
  // Infinity lets the lowest sensitivity pass the comparison with its predecessor. A wheel that
  // never reaches the lock also reports infinity and fails the 3 s limit.
  float previous = std::numeric_limits<float>::infinity();
  for (int sensitivity = setting.minValue; sensitivity <= setting.maxValue; ++sensitivity) {
    controller().keySteeringPerSecond = PlayerSettings::keySteeringPerSecond(sensitivity);
    const float seconds = secondsToLock();
    input().releaseKey("right");
    cruiseFor(kParkingKmh, 2.0f);
    EXPECT_GT(seconds, 0.3f) << "sensitivity " << sensitivity;
    EXPECT_LT(seconds, 3.0f) << "sensitivity " << sensitivity;
    EXPECT_LT(seconds, previous) << "sensitivity " << sensitivity << " is keener than the one below";
    if (sensitivity == setting.defaultValue) {
      EXPECT_GT(seconds, 0.8f) << "the default";
      EXPECT_LT(seconds, 1.2f) << "the default";
    }
    previous = seconds;
  }
}

TEST_F(KeySteering, ANonsenseSpeedOrRampSteersAsTheDefault) {
  cruiseFor(kParkingKmh, 2.0f);
  // The reference is taken with the untouched defaults, before the three fields get NaN, a
  // negative and an infinite value. The 0.05 s allowed is two and a half steps.
  const float usual = secondsToLock();
  input().releaseKey("right");
  cruiseFor(kParkingKmh, 2.0f);
  controller().keySteeringPerSecond = std::numeric_limits<float>::quiet_NaN();
  controller().keySteeringRampSeconds = -1.0f;
  controller().keyLockAtTopSpeed = std::numeric_limits<float>::infinity();
  EXPECT_NEAR(secondsToLock(), usual, 0.05f);
}

}  // namespace
