/*
 * Drives the camera script with simulated keys, wheel and pointer drags, and checks where the
 * camera ends up and which way it faces. The fixture places the camera turned by 90 degrees and
 * runs one idle frame, so each test begins with a started script. Input is set first and a world
 * step then applies it. Keys and drags scale with frame time, the wheel does not, and drag angles
 * add up inside the script.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Assets/Scripts/cameras/CameraMovement.h"
#include "platform/math/EulerAngles.h"
#include "platform/core/World.h"
#include "tests/common/TestCaseNames.h"
#include "tests/scripts/CameraTestSupport.h"

namespace {

using camera_test::sameRotation;
using camera_test::vecNear;
using engine::Vec3;

constexpr float kStep = 0.02f;
const Vec3 kStart{1.0f, 2.0f, 3.0f};
// Turned so that its own axes differ from the world's.
const Vec3 kPlacedEuler{0.0f, 90.0f, 0.0f};

class CameraMovementTest : public ::testing::Test {
 protected:
  CameraMovementTest() {
    camera.transform().setPosition(kStart);
    camera.transform().setEulerAngles(kPlacedEuler);
    world.step(kStep);  // starts it with no input
  }

  engine::Input& input() { return world.input(); }
  // One frame with pointer button 0 held and the pointer moved by the given axis units.
  void drag(float mouseX, float mouseY) {
    // The pointer position is passed back unchanged: the turn comes from the two axes, and the
    // button only has to be down.
    input().setPointer(input().pointerPosition(), true);
    input().setAxis("Mouse X", mouseX);
    input().setAxis("Mouse Y", mouseY);
    world.step(kStep);
  }
  Vec3 position() const { return camera.transform().position(); }
  engine::Quat rotation() const { return camera.transform().localRotation(); }

  // The order of these members matters, because the camera is created in the world and the script
  // on the camera by their initialisers.
  engine::World world;
  engine::SceneObject& camera = world.createObject("Camera");
  CameraMovement& movement = camera.addComponent<CameraMovement>();
};

TEST_F(CameraMovementTest, FramesWithoutInputLeaveItAsPlaced) {
  world.advance(1.0f, kStep);

  EXPECT_EQ(position(), kStart);
  EXPECT_TRUE(sameRotation(rotation(), engine::EulerAngles::toRotation(kPlacedEuler)));
}

struct KeyCase {
  std::vector<std::string> keys;
  Vec3 movedInOneSecond;
};

std::string keysOf(const KeyCase& c) {
  std::string keys;
  for (const auto& key : c.keys) keys += key + ' ';
  return keys;
}

void PrintTo(const KeyCase& c, std::ostream* out) { *out << "keys " << keysOf(c); }

class ArrowKeys : public CameraMovementTest, public ::testing::WithParamInterface<KeyCase> {};

// The camera faces +x, so a key that moved along its own axes would go elsewhere.
TEST_P(ArrowKeys, MoveAlongWorldAxesAtTheFixedSpeed) {
  for (const auto& key : GetParam().keys) input().pressKey(key);
  // One second is 50 steps of 0.02 s, so a speed of 2 units per second adds 0.04 a step.
  world.advance(1.0f, kStep);

  EXPECT_TRUE(vecNear(position() - kStart, GetParam().movedInOneSecond));
  EXPECT_TRUE(sameRotation(rotation(), engine::EulerAngles::toRotation(kPlacedEuler))) << "keys never turn it";
}

// Opposite keys cancel out, and two directions together each keep their full speed, so a diagonal
// is faster than a straight move.
INSTANTIATE_TEST_SUITE_P(CameraMovement, ArrowKeys,
                         ::testing::Values(KeyCase{{"right"}, {2, 0, 0}}, KeyCase{{"left"}, {-2, 0, 0}},
                                           KeyCase{{"up"}, {0, 0, 2}}, KeyCase{{"down"}, {0, 0, -2}},
                                           KeyCase{{"right", "up"}, {2, 0, 2}},  // not normalised
                                           KeyCase{{"left", "right"}, {0, 0, 0}},
                                           KeyCase{{"up", "down", "left"}, {-2, 0, 0}},
                                           KeyCase{{"w", "d"}, {0, 0, 0}}),  // only the arrows
                         [](const auto& info) { return test_names::fromText(keysOf(info.param)); });

TEST_F(CameraMovementTest, ScrollLiftsAndPushesForwardByTheWheelStepsAlone) {
  input().setAxis("Mouse ScrollWheel", 1.5f);
  world.step(kStep);
  EXPECT_TRUE(vecNear(position(), kStart + Vec3(0, 3, 3))) << "1.5 steps x zoomSpeed 2, not x frame time";

  world.step(kStep);
  EXPECT_TRUE(vecNear(position(), kStart + Vec3(0, 3, 3))) << "the wheel axis lasts one frame";

  // -0.5 steps times 2 is -1, which brings both the height and the forward offset from 3 back to
  // 2.
  input().setAxis("Mouse ScrollWheel", -0.5f);
  world.step(kStep);
  EXPECT_TRUE(vecNear(position(), kStart + Vec3(0, 2, 2)));
}

TEST_F(CameraMovementTest, PausedOnlyTheWheelStillMovesIt) {
  // With the time scale at 0 the frame time is 0 too, so whatever is multiplied by it vanishes.
  // The wheel is not, so one step still moves the camera by 2 up and 2 forward.
  world.setTimeScale(0.0f);
  input().pressKey("right");
  drag(5.0f, 5.0f);
  EXPECT_EQ(position(), kStart);
  EXPECT_EQ(movement.rotationX(), 0.0f);
  EXPECT_EQ(movement.rotationY(), 0.0f);

  input().setAxis("Mouse ScrollWheel", 1.0f);
  world.step(kStep);
  EXPECT_TRUE(vecNear(position(), kStart + Vec3(0, 2, 2)));
}

TEST_F(CameraMovementTest, DraggingRightAndUpTurnsTheViewRightAndUp) {
  // Each frame adds 100 x 0.02 = 2 degrees of yaw and half of that in pitch, so ten frames give 20
  // and 10. Looking up is a negative turn about x, which is why the pitch of 10 reads back as 350.
  for (int i = 0; i < 10; ++i) drag(1.0f, 0.5f);  // 100 deg/s per unit for 0.2 s

  EXPECT_NEAR(movement.rotationX(), 20.0f, 1e-3f);
  EXPECT_NEAR(movement.rotationY(), 10.0f, 1e-3f);
  EXPECT_TRUE(vecNear(camera.transform().localEulerAngles(), Vec3(350, 20, 0), 1e-3f));
  const Vec3 forward = camera.transform().forward();
  EXPECT_GT(forward.x, 0.0f) << "turned right";
  EXPECT_GT(forward.y, 0.0f) << "looks up";
}

TEST_F(CameraMovementTest, PointerMovementWithoutTheButtonChangesNothing) {
  input().setAxis("Mouse X", 3.0f);
  input().setAxis("Mouse Y", 3.0f);
  world.step(kStep);

  EXPECT_EQ(movement.rotationX(), 0.0f);
  EXPECT_EQ(movement.rotationY(), 0.0f);
  EXPECT_TRUE(sameRotation(rotation(), engine::EulerAngles::toRotation(kPlacedEuler)));
}

TEST_F(CameraMovementTest, TheFirstDragReplacesThePlacedRotationWithTheAccumulatedAngles) {
  // Even a drag of zero writes the rotation, and the accumulated angles start from 0 rather than
  // from the placed rotation.
  drag(0.0f, 0.0f);

  EXPECT_TRUE(sameRotation(rotation(), engine::kIdentityRotation)) << "the placed yaw of 90 is gone";
}

TEST_F(CameraMovementTest, PitchStopsExactlyAtItsLimitAndComesBackAtOnce) {
  // One frame turns 2 degrees per unit, so 30 units ask for 60 and stop at 45. The stored angle is
  // itself limited: the next 5 degrees back give 40 at once, where an unlimited sum would have
  // gone to 55 and still shown 45.
  drag(0.0f, 30.0f);  // +60 degrees asked for
  EXPECT_EQ(movement.rotationY(), 45.0f);
  EXPECT_TRUE(vecNear(camera.transform().localEulerAngles(), Vec3(315, 0, 0), 1e-3f));

  drag(0.0f, -2.5f);  // -5 degrees
  EXPECT_NEAR(movement.rotationY(), 40.0f, 1e-4f) << "no hidden overshoot to unwind first";

  drag(0.0f, -60.0f);
  EXPECT_EQ(movement.rotationY(), -45.0f);
}

TEST_F(CameraMovementTest, PitchLimitsAreSceneSettings) {
  // The limits are changed after the script has started, so they must be read at each drag. 20
  // degrees up stops at 5, and 40 back down stops at -10.
  movement.minY = -10.0f;
  movement.maxY = 5.0f;
  drag(0.0f, 10.0f);
  EXPECT_EQ(movement.rotationY(), 5.0f);
  drag(0.0f, -20.0f);
  EXPECT_EQ(movement.rotationY(), -10.0f);
}

TEST_F(CameraMovementTest, YawIsNeverLimitedNorWrapped) {
  // Twenty frames of 20 degrees add up to 400. The sum is kept as it is, and the rotation made
  // from it equals that of 40.
  for (int i = 0; i < 20; ++i) drag(10.0f, 0.0f);  // 20 degrees a frame

  EXPECT_NEAR(movement.rotationX(), 400.0f, 1e-2f);
  EXPECT_TRUE(sameRotation(rotation(), engine::EulerAngles::toRotation({0, 40, 0}), 1e-4f))
      << "400 looks the same as 40";
}

}  // namespace
