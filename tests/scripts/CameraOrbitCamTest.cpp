/*
 * Drives an OrbitCam through whole World frames and compares the camera's transform with one
 * worked out from pitch, yaw and the target's position. The fixture makes the camera and the
 * target, and a test places them, adds the component, steps the world and then reads the result.
 * The component takes its angles during the first step, so orientation and parent must be set
 * before it. Expected positions are read from the target after the step, which shows up a camera
 * that lags a frame behind.
 */
#include <gtest/gtest.h>

#include "Assets/Scripts/cameras/OrbitCam.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/math/EulerAngles.h"
#include "platform/core/World.h"
#include "tests/common/TestCaseNames.h"
#include "tests/scripts/CameraTestSupport.h"

namespace {

using camera_test::kFrame;
using camera_test::sameRotation;
using camera_test::vecNear;
using engine::Vec3;

// Off the origin on all three axes, so a camera that circled the world's origin would fail.
const Vec3 kTargetAt{3.0f, 1.0f, -2.0f};

class OrbitCamTest : public ::testing::Test {
 protected:
  // The camera comes first in scene order, so it would run before the
  // target's mover if it ran among the updates.
  OrbitCam& placeCamera(const Vec3& euler, bool withTarget = true) {
    // About 9.7 units from the target, so a camera that is left where it was placed cannot pass
    // the check for a distance of 5.
    camera.transform().setPosition({0.0f, 10.0f, 0.0f});
    camera.transform().setEulerAngles(euler);
    auto& orbit = camera.addComponent<OrbitCam>();
    if (withTarget) orbit.target = &target;
    return orbit;
  }
  // Steps back 5 along the view direction. With pitch 30 and yaw 0 the offset is (0, 2.5, -4.33),
  // above and behind the target. The 5 stands for the distance the component has when a test
  // leaves it alone, so a test that changes the distance has to work out its own position.
  Vec3 expectedPosition(float pitch, float yaw) const {
    return target.transform().position() + engine::EulerAngles::toRotation({pitch, yaw, 0.0f}) * Vec3(0, 0, -5);
  }

  // The world has to stay above the two references, because members are initialised in declaration
  // order and both objects are created from it.
  engine::World world;
  engine::SceneObject& camera = world.createObject("Camera");
  engine::SceneObject& target = world.createObject("Target");
  OrbitCamTest() { target.transform().setPosition(kTargetAt); }
};

struct StartCase {
  Vec3 placedEuler;
  float pitch, yaw;
  const char* why;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.why; }

class OrbitCamStart : public OrbitCamTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(OrbitCamStart, TakesItsViewFromTheStartOrientationAndLooksAtTheTarget) {
  const StartCase& c = GetParam();
  placeCamera(c.placedEuler);
  // The second step shows that the view taken at the start is kept and not derived again from the
  // camera's new orientation.
  world.step(kFrame);
  world.step(kFrame);

  EXPECT_TRUE(sameRotation(camera.transform().rotation(), engine::EulerAngles::toRotation({c.pitch, c.yaw, 0})))
      << c.why;
  EXPECT_TRUE(vecNear(camera.transform().position(), expectedPosition(c.pitch, c.yaw))) << c.why;
  EXPECT_NEAR(glm::length(camera.transform().position() - kTargetAt), 5.0f, 1e-4f);
  EXPECT_TRUE(vecNear(camera.transform().forward(), glm::normalize(kTargetAt - camera.transform().position())));
}

// Pitch is clamped but yaw is not, so 200 and 300 come through unchanged.
INSTANTIATE_TEST_SUITE_P(OrbitCam, OrbitCamStart,
                         ::testing::Values(StartCase{{30, 45, 0}, 30, 45, "30 down is kept"},
                                           StartCase{{-10, 0, 0}, 80, 0, "10 up reads 350, which clamps to yMaxLimit"},
                                           StartCase{
                                               {-60, 120, 0}, 80, 120, "steeply up reads 300, also clamped to 80"},
                                           StartCase{{10, 200, 25}, 10, 200, "the roll is dropped"},
                                           StartCase{{0, 300, 0}, 0, 300, "level"}),
                         [](const auto& info) { return test_names::fromText(info.param.why); });

TEST_F(OrbitCamTest, FollowsTheTargetWithoutTurningAndSeesItWhereTheFrameLeftIt) {
  placeCamera({30, 45, 0});
  auto& mover = target.addComponent<camera_test::StepMover>();
  // The mover's step is still zero here, so the camera starts and the view is recorded before the
  // target moves.
  world.step(kFrame);
  const engine::Quat view = camera.transform().rotation();

  mover.stepPerUpdate = {0.5f, 0.0f, 1.0f};
  for (int i = 0; i < 10; ++i) {
    world.step(kFrame);
    // Using the target's position from before this step would be off by (0.5, 0, 1), far beyond
    // the tolerance of 1e-4.
    ASSERT_TRUE(vecNear(camera.transform().position(), expectedPosition(30, 45))) << "frame " << i;
  }
  EXPECT_TRUE(vecNear(target.transform().position(), kTargetAt + Vec3(5, 0, 10)));
  EXPECT_TRUE(sameRotation(camera.transform().rotation(), view));
}

TEST_F(OrbitCamTest, TakesItsViewFromTheWorldOrientationUnderATurnedParent) {
  auto& rig = world.createObject("Rig");
  rig.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  camera.transform().setParent(&rig.transform(), false);
  // Pitch comes from the camera and yaw from the rig, so the expected (30, 90) needs both. Reading
  // the local rotation would give a yaw of 0.
  camera.transform().setLocalRotation(engine::EulerAngles::toRotation({30.0f, 0.0f, 0.0f}));
  auto& orbit = camera.addComponent<OrbitCam>();
  orbit.target = &target;
  world.step(kFrame);

  EXPECT_TRUE(sameRotation(camera.transform().rotation(), engine::EulerAngles::toRotation({30, 90, 0})));
  EXPECT_TRUE(vecNear(camera.transform().position(), expectedPosition(30, 90)));
}

TEST_F(OrbitCamTest, TheDistanceIsASceneSetting) {
  auto& orbit = placeCamera({0, 0, 0});
  orbit.distance = 12.0f;
  world.step(kFrame);

  EXPECT_TRUE(vecNear(camera.transform().position(), kTargetAt + Vec3(0, 0, -12)));
}

TEST_F(OrbitCamTest, WithoutATargetItNeitherMovesNorTurns) {
  // Pitch up and roll are both things a camera with a target would change, by clamping and by
  // dropping, so any turn would show.
  placeCamera({-10, 30, 15}, false);
  const Vec3 placedAt = camera.transform().position();
  const engine::Quat placed = camera.transform().rotation();
  world.advance(0.5f, kFrame);

  // Compared exactly, since nothing may be written to the transform at all.
  EXPECT_EQ(camera.transform().position(), placedAt);
  EXPECT_EQ(camera.transform().rotation(), placed);
}

TEST_F(OrbitCamTest, FreezesTheRotationOfItsRigidBodyWhenItStarts) {
  auto& body = camera.addComponent<engine::Rigidbody>();
  body.useGravity = false;
  placeCamera({30, 0, 0});
  // Adding the component is not enough; the freeze comes with the first step.
  EXPECT_FALSE(body.freezeRotation());

  world.step(kFrame);

  EXPECT_TRUE(body.freezeRotation());
}

}  // namespace
