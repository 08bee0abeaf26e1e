/*
 * Steps a small world with a camera that carries SmoothFollowCSharp and a target, and checks where
 * the camera ends up and which way it faces. Tests place the objects, run one or more frames, and
 * mostly compare the camera with behindTarget, which works out the expected spot from a heading, a
 * height and the follow distance. Heading and height approach their goals over time, while the
 * position is rebuilt from them and the target in each frame. Headings are compared through
 * angleGap or a wrapped remainder wherever they may cross 0 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Assets/Scripts/cameras/SmoothFollowCSharp.h"
#include "platform/math/EulerAngles.h"
#include "platform/core/World.h"
#include "tests/common/TestCaseNames.h"
#include "tests/scripts/CameraTestSupport.h"

namespace {

using camera_test::angleGap;
using camera_test::kFrame;
using camera_test::vecNear;
using engine::Vec3;

class SmoothFollowTest : public ::testing::Test {
 protected:
  SmoothFollowTest() { follow.target = &target; }

  // The camera with the given heading, at the given height, wherever it is.
  void placeCamera(float yaw, float height) {
    // Only yaw and height matter as starting values when there is a target: x, z and the pitch of
    // 20 degrees are arbitrary, since the follow replaces them in its first frame.
    camera.transform().setPosition({-4.0f, height, -7.0f});
    camera.transform().setEulerAngles({20.0f, yaw, 0.0f});
  }
  void placeTarget(const Vec3& position, float yaw) {
    target.transform().setPosition(position);
    target.transform().setEulerAngles({0.0f, yaw, 0.0f});
  }
  float cameraYaw() const { return camera.transform().eulerAngles().y; }
  // Where the camera belongs with the given heading and height.
  Vec3 behindTarget(float heading, float height) const {
    // Heading 0 looks along +z, so with the distance at 10 and the target at the origin this gives
    // z = -10. The height is set afterwards, which keeps the distance purely horizontal. It reads
    // the target's current position, so call it after the frame has run.
    const float r = glm::radians(heading);
    Vec3 p = target.transform().position() - Vec3(std::sin(r), 0.0f, std::cos(r)) * follow.distance;
    p.y = height;
    return p;
  }
  void expectLooksAtTarget() const {
    EXPECT_TRUE(vecNear(camera.transform().forward(),
                        glm::normalize(target.transform().position() - camera.transform().position())));
  }

  // Members are initialised in this order: world must come first because it creates both objects,
  // and camera must come before follow, which is added to it.
  engine::World world;
  engine::SceneObject& camera = world.createObject("Camera");
  engine::SceneObject& target = world.createObject("Target");
  SmoothFollowCSharp& follow = camera.addComponent<SmoothFollowCSharp>();
};

TEST_F(SmoothFollowTest, AtSixtyFramesASecondClosesAFixedShareOfEachGapPerFrame) {
  placeTarget({2.0f, 1.0f, 3.0f}, 20.0f);
  placeCamera(0.0f, 2.0f);
  world.step(kFrame);

  // Heading: 3/60 of 20 degrees; height: 2/60 of the way from 2 to 1 + 5.
  const float heading = 1.0f;
  const float height = 2.0f + 4.0f * 2.0f / 60.0f;
  EXPECT_NEAR(cameraYaw(), heading, 1e-3f);
  EXPECT_TRUE(vecNear(camera.transform().position(), behindTarget(heading, height)));
  expectLooksAtTarget();

  // Ten seconds are enough to close both gaps: the heading reaches the target's 20 degrees and the
  // height reaches 6, which is 5 above the target's y of 1.
  world.advance(10.0f, kFrame);
  EXPECT_NEAR(angleGap(cameraYaw(), 20.0f), 0.0f, 1e-2f);
  EXPECT_NEAR(camera.transform().position().y, 6.0f, 1e-3f);
  EXPECT_TRUE(vecNear(camera.transform().position(), behindTarget(20.0f, 6.0f), 1e-3f));
}

struct HeadingCase {
  float cameraYaw, targetYaw, frameSeconds, expectedYaw;
  // Printed on failure and also turned into the test's name, so each text in the table has to give
  // a different name.
  const char* why;
};

void PrintTo(const HeadingCase& c, std::ostream* out) { *out << c.why; }

class SmoothFollowHeading : public SmoothFollowTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(SmoothFollowHeading, TurnsTheShortWayByTheDampedShare) {
  const HeadingCase& c = GetParam();
  placeTarget({0.0f, 0.0f, 0.0f}, c.targetYaw);
  // Height 5 is already the goal for a target at y = 0, so only the heading moves in these cases.
  placeCamera(c.cameraYaw, 5.0f);
  world.step(c.frameSeconds);

  EXPECT_NEAR(angleGap(cameraYaw(), c.expectedYaw), 0.0f, 1e-3f) << c.why << ": yaw " << cameraYaw();
  EXPECT_TRUE(vecNear(camera.transform().position(), behindTarget(c.expectedYaw, 5.0f))) << c.why;
}

// The share of the gap closed is 3 times the frame time, capped at 1. From 0 to 181 the short way
// is -179 degrees, and a twentieth of it, -8.95, gives 351.05. A frame of 0.1 s takes 30 percent
// of -20, so 10 becomes 4; at 0.5 s the share would be 1.5 without the cap and would overshoot.
INSTANTIATE_TEST_SUITE_P(
    SmoothFollowCSharp, SmoothFollowHeading,
    ::testing::Values(HeadingCase{10, 350, kFrame, 9, "the gap 10 to 350 is -20, not +340"},
                      HeadingCase{350, 10, kFrame, 351, "the gap 350 to 10 is +20"},
                      HeadingCase{0, 180, kFrame, 9, "half a turn goes the positive way"},
                      HeadingCase{0, 181, kFrame, 351.05f, "just past half a turn goes the negative way"},
                      HeadingCase{100, 100, kFrame, 100, "no gap, no turn"},
                      HeadingCase{10, 350, 0.1f, 4, "30 percent in a frame of 0.1 s"},
                      HeadingCase{10, 350, 1.0f / 3.0f, 350, "a frame of 1/3 s snaps to the heading"},
                      HeadingCase{10, 350, 0.5f, 350, "longer frames never overshoot"}),
    [](const auto& info) { return test_names::fromText(info.param.why); });

// With a smoothing time the heading follows through a spring that starts
// gently and never passes the target, however long the frames.
class SmoothFollowSpring : public SmoothFollowTest, public ::testing::WithParamInterface<float> {};

TEST_P(SmoothFollowSpring, StartsGentlySettlesAndNeverPassesTheTarget) {
  const float frame = GetParam();
  follow.rotationSmoothSeconds = 0.25f;
  placeTarget({0.0f, 0.0f, 0.0f}, 350.0f);
  placeCamera(10.0f, 5.0f);
  world.step(frame);
  // Checked for the short frame alone, because a long frame may rightly cover much of the 20
  // degree gap in its first step.
  if (frame <= kFrame) {
    EXPECT_GT(angleGap(cameraYaw(), 350.0f), 19.9f) << "a plain damping turns 1 degree";
  }
  // The short way from 10 to 350 is down; passing 350 would come out below it.
  for (float t = frame; t < 3.0f; t += frame) {
    // remainder folds the difference into -180 to 180, so a yaw of 10 reads as 20 above the target
    // and 349 as 1 below it. angleGap would lose that sign and could not show an overshoot.
    const float above = std::remainder(cameraYaw() - 350.0f, 360.0f);
    ASSERT_GE(above, -1e-3f) << "passed the target after " << t << " s";
    ASSERT_LE(above, 20.0f) << "turned the long way after " << t << " s";
    world.step(frame);
  }
  EXPECT_LT(angleGap(cameraYaw(), 350.0f), 0.05f);
  // Uses the camera's own yaw and height, so the position must agree with them exactly even while
  // a small part of the gap remains.
  EXPECT_TRUE(vecNear(camera.transform().position(), behindTarget(cameraYaw(), camera.transform().position().y)));
  expectLooksAtTarget();
}

// The frame time in whole milliseconds names each case, so 1/60 s becomes Frame17ms.
INSTANTIATE_TEST_SUITE_P(SmoothFollowCSharp, SmoothFollowSpring, ::testing::Values(kFrame, 0.1f, 0.5f, 2.0f),
                         [](const auto& info) { return "Frame" + std::to_string(std::lround(info.param * 1000.0f)) + "ms"; });

// The first frame leaves the camera partway, at heading 33 (3/60 of the 60 degree gap) and height
// 2.1. With time stopped both must stay there although the target moves and turns, yet the camera
// still shifts with it and looks at it.
TEST_F(SmoothFollowTest, PausedItKeepsHeadingAndHeightAndOnlyFollowsTheTarget) {
  placeTarget({0.0f, 0.0f, 0.0f}, 90.0f);
  placeCamera(30.0f, 2.0f);
  world.step(kFrame);
  const float heading = cameraYaw();
  const float height = camera.transform().position().y;

  world.setTimeScale(0.0f);
  placeTarget({6.0f, 3.0f, -4.0f}, 250.0f);
  for (int i = 0; i < 5; ++i) world.step(kFrame);

  EXPECT_NEAR(angleGap(cameraYaw(), heading), 0.0f, 1e-3f);
  EXPECT_NEAR(camera.transform().position().y, height, 1e-5f);
  EXPECT_TRUE(vecNear(camera.transform().position(), behindTarget(heading, height)));
  expectLooksAtTarget();
}

// Starting 30 up makes the line to the target steep: if the distance of 4 were measured along that
// slope, the horizontal part would come out far shorter.
TEST_F(SmoothFollowTest, DistanceIsHorizontalWhateverTheHeight) {
  follow.distance = 4.0f;
  placeTarget({0.0f, 0.0f, 0.0f}, 0.0f);
  placeCamera(0.0f, 30.0f);
  world.step(kFrame);

  const Vec3 offset = camera.transform().position() - target.transform().position();
  EXPECT_NEAR(std::hypot(offset.x, offset.z), 4.0f, 1e-4f);
  EXPECT_GT(offset.y, 25.0f) << "still sinking slowly towards 5";
}

// The target moves 0.5 during the frame's update, and the camera must end at z = -9.5. Following
// before that move would leave it at -10, one step behind.
TEST_F(SmoothFollowTest, SeesTheTargetWhereTheFrameLeftIt) {
  placeTarget({0.0f, 0.0f, 0.0f}, 0.0f);
  placeCamera(0.0f, 5.0f);
  target.addComponent<camera_test::StepMover>().stepPerUpdate = {0.0f, 0.0f, 0.5f};
  world.step(kFrame);

  EXPECT_TRUE(vecNear(camera.transform().position(), behindTarget(0.0f, 5.0f)));
  EXPECT_NEAR(camera.transform().position().z, 0.5f - 10.0f, 1e-4f);
}

TEST_F(SmoothFollowTest, WithoutATargetItStaysPut) {
  follow.target = nullptr;
  placeCamera(45.0f, 3.0f);
  const Vec3 placedAt = camera.transform().position();
  const engine::Quat placed = camera.transform().rotation();
  world.advance(0.5f, kFrame);

  // Compared exactly, without a tolerance, because a follow with no target must not write the
  // transform at all.
  EXPECT_EQ(camera.transform().position(), placedAt);
  EXPECT_EQ(camera.transform().rotation(), placed);
}

}  // namespace
