/*
 * Checks that SmoothMouseLook holds the local rotation its object had at the start, turned by an
 * angle kept within the limits. No test feeds mouse input, so the held angle is 0 unless the
 * limits leave 0 out, and then it is the nearer limit. The component takes the start rotation in
 * the first step, so each test sets rotation and limits before it. Several steps in a row show
 * that the result is set anew from the start rotation and does not add up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/Scripts/cameras/SmoothMouseLook.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/math/EulerAngles.h"
#include "platform/core/World.h"
#include "tests/common/TestCaseNames.h"
#include "tests/scripts/CameraTestSupport.h"

namespace {

using camera_test::kFrame;
using camera_test::sameRotation;
using camera_test::vecNear;
using engine::Quat;
using engine::Vec3;

// Turns its object's local rotation every update, as other code might.
class Spinner : public engine::Behaviour {
 public:
  // Turns on all three axes at once, so a hold that restored only one or two of them would fail.
  void update() override { transform().rotate({3.0f, 7.0f, 11.0f}); }
};

class SmoothMouseLookTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::SceneObject& rig = world.createObject("Rig");
  // A child of the rig, so that its local and world rotations can differ.
  engine::SceneObject& head = world.createObject("Head", &rig);
};

TEST_F(SmoothMouseLookTest, WithTheDefaultsItHoldsTheStartRotationAgainstEveryOtherTurn) {
  const Quat placed = engine::EulerAngles::toRotation({20.0f, 30.0f, 5.0f});
  head.transform().setLocalRotation(placed);
  head.addComponent<Spinner>();  // runs first, on the same object
  head.addComponent<SmoothMouseLook>();

  for (int i = 0; i < 30; ++i) {
    world.step(kFrame);
    // The tolerance applies to the quaternions' dot product, where 1e-6 allows a turn of about
    // 0.16 degrees. A single spin left in place is many times larger.
    ASSERT_TRUE(sameRotation(head.transform().localRotation(), placed, 1e-6f)) << "frame " << i;
  }
}

TEST_F(SmoothMouseLookTest, HoldsTheLocalRotationWhileTheParentCarriesItAlong) {
  rig.transform().setEulerAngles({0.0f, 45.0f, 0.0f});
  const Quat placed = engine::EulerAngles::toRotation({-15.0f, 0.0f, 0.0f});
  head.transform().setLocalRotation(placed);
  head.addComponent<SmoothMouseLook>();
  // The rig already stands at 45, so taking the world rotation as the start would put that yaw
  // into the local one.
  world.step(kFrame);
  EXPECT_TRUE(sameRotation(head.transform().localRotation(), placed)) << "the start rotation is the local one";

  rig.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  world.step(kFrame);

  EXPECT_TRUE(sameRotation(head.transform().localRotation(), placed));
  // The rig's yaw of 90 and the held pitch of -15 combine, so the head turns with its parent
  // although its local rotation stays the same.
  EXPECT_TRUE(sameRotation(head.transform().rotation(), engine::EulerAngles::toRotation({-15.0f, 90.0f, 0.0f})));
}

// The X limits bound the yaw, which shows in Euler y, and the Y limits bound the pitch, which
// shows in Euler x with its sign turned round.
struct LimitCase {
  RotationAxes axes;
  float minimumX, maximumX, minimumY, maximumY;
  Vec3 expectedLocalEuler;
  const char* why;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.why; }

class SmoothMouseLookLimits : public SmoothMouseLookTest, public ::testing::WithParamInterface<LimitCase> {};

// Limits that leave out 0 pull the held angle to the nearer limit. Euler x
// is positive downwards, so a pitch up of 10 reads 350.
TEST_P(SmoothMouseLookLimits, TurnOnceToTheNearerLimitAndHoldThere) {
  const LimitCase& c = GetParam();
  // The head starts without any rotation, so the Euler angles read back are the limited turn
  // alone.
  auto& look = head.addComponent<SmoothMouseLook>();
  look.axes = c.axes;
  look.minimumX = c.minimumX;
  look.maximumX = c.maximumX;
  look.minimumY = c.minimumY;
  look.maximumY = c.maximumY;

  // If the limit were added again each frame, a pitch of 350 would read 340 after the second step.
  for (int i = 0; i < 3; ++i) {
    world.step(kFrame);
    ASSERT_TRUE(vecNear(head.transform().localEulerAngles(), c.expectedLocalEuler, 1e-3f)) << c.why;
  }
}

// The held 0 moves to 10 in the range 10 to 60, and to -20 in the range -360 to -20, which reads
// 340. The single-axis cases also carry limits that leave out 0 on the other axis or the one in
// use, to show that only the chosen axis counts.
INSTANTIATE_TEST_SUITE_P(
    SmoothMouseLook, SmoothMouseLookLimits,
    ::testing::Values(LimitCase{RotationAxes::MouseXAndY, -360, 360, 10, 60, {350, 0, 0}, "tilted up by 10"},
                      LimitCase{RotationAxes::MouseXAndY, -360, 360, -60, -5, {5, 0, 0}, "tilted down by 5"},
                      LimitCase{RotationAxes::MouseXAndY, 15, 360, 10, 60, {350, 15, 0}, "yaw then pitch"},
                      LimitCase{RotationAxes::MouseXAndY, -360, -20, -60, 60, {0, 340, 0}, "yawed left by 20"},
                      LimitCase{RotationAxes::MouseX, 15, 360, 10, 60, {0, 15, 0}, "yaw only"},
                      LimitCase{RotationAxes::MouseY, 15, 360, 10, 60, {350, 0, 0}, "pitch only"},
                      LimitCase{RotationAxes::MouseY, -360, 360, -60, -5, {5, 0, 0}, "pitch only, down"}),
    [](const auto& info) { return test_names::fromText(info.param.why); });

// The expected angles describe where the object looks and not its Euler angles, so pitch counts
// upwards here.
struct TurnedStartCase {
  const char* name;
  RotationAxes axes;
  float minimumX, minimumY;
  float expectedYaw, expectedPitchUp;  // of the forward axis, degrees
};

void PrintTo(const TurnedStartCase& c, std::ostream* out) { *out << c.name; }

class SmoothMouseLookTurnedStart : public SmoothMouseLookTest, public ::testing::WithParamInterface<TurnedStartCase> {};

// Started facing +x: the limited turn is made about the start rotation's own axes.
TEST_P(SmoothMouseLookTurnedStart, TurnsFromTheStartRotation) {
  const TurnedStartCase& c = GetParam();
  head.transform().setLocalRotation(engine::EulerAngles::toRotation({0.0f, 90.0f, 0.0f}));
  auto& look = head.addComponent<SmoothMouseLook>();
  look.axes = c.axes;
  // Only the minimums are raised above 0, since those are what pull the held angle away from it.
  look.minimumX = c.minimumX;
  look.minimumY = c.minimumY;
  world.step(kFrame);

  // Yaw 105 and 10 up give a forward axis of about (0.951, 0.174, -0.255).
  const float yaw = glm::radians(c.expectedYaw);
  const float up = glm::radians(c.expectedPitchUp);
  EXPECT_TRUE(vecNear(head.transform().forward(),
                      Vec3(std::sin(yaw) * std::cos(up), std::sin(up), std::cos(yaw) * std::cos(up))));
}

// The limit of 15 adds to the starting yaw of 90 and makes 105. An axis that is not chosen keeps
// its start angle, so YawOnly has no pitch and PitchOnly stays at 90.
INSTANTIATE_TEST_SUITE_P(SmoothMouseLook, SmoothMouseLookTurnedStart,
                         ::testing::Values(TurnedStartCase{"BothAxes", RotationAxes::MouseXAndY, 15, 10, 105, 10},
                                           TurnedStartCase{"YawOnly", RotationAxes::MouseX, 15, 10, 105, 0},
                                           TurnedStartCase{"PitchOnly", RotationAxes::MouseY, 15, 10, 90, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmoothMouseLookTest, FreezesTheRotationOfItsRigidBodyWhenItStarts) {
  auto& body = head.addComponent<engine::Rigidbody>();
  body.useGravity = false;
  head.addComponent<SmoothMouseLook>();
  // The body is untouched until the component starts in the first step.
  EXPECT_FALSE(body.freezeRotation());

  world.step(kFrame);

  EXPECT_TRUE(body.freezeRotation());
}

}  // namespace
