/*
 * Shakes a camera by stepping a world in frames of fixed length and measures how far its position
 * strays from where it should be. The camera is first left standing, then placed by a follow
 * behaviour, then paused in mid-shake. Each time it must end on exactly the expected position, so
 * the jolt may leave no offset behind.
 */
#include <algorithm>

#include "EngineFixture.h"
#include "platform/effects/CameraJolt.h"

namespace {

// A camera that a follow behaviour places afresh every frame, with the jolt after it.
class Follow : public engine::Behaviour {
 public:
  engine::Vec3 at{0.0f, 4.0f, -8.0f};
  void lateUpdate() override { transform().setPosition(at); }
};

class CameraJoltTest : public EngineFixture {
 protected:
  engine::SceneObject& camera = world().createObject("Camera");
};

TEST_F(CameraJoltTest, ShakesLessAndLessAndComesToRestAfterItsTime) {
  auto& jolt = camera.addComponent<engine::CameraJolt>();
  camera.transform().setPosition({1, 2, 3});
  jolt.jolt();
  float early = 0.0f, late = 0.0f;  // the widest swing in each half of the shake
  // Stops short of the jolt's full time, so each sample falls within the shake; the advance after
  // the loop carries it past the end.
  for (int i = 1; i * kFrame < jolt.seconds; ++i) {
    world().step(kFrame);
    float& widest = i * kFrame <= jolt.seconds / 2 ? early : late;
    widest = std::max(widest, glm::length(camera.transform().position() - engine::Vec3(1, 2, 3)));
  }
  world().advance(0.1f, kFrame);
  EXPECT_GT(early, 0.05f);
  EXPECT_LT(late, early) << "it dies away";
  EXPECT_LE(early, jolt.amplitudeMetres * 1.2f);
  EXPECT_EQ(camera.transform().position(), engine::Vec3(1, 2, 3)) << "back where it stood";
}

TEST_F(CameraJoltTest, IsLaidOverAFollowCameraWithoutDriftingIt) {
  auto& follow = camera.addComponent<Follow>();
  camera.addComponent<engine::CameraJolt>().jolt();
  world().step(kFrame);
  world().step(kFrame);
  EXPECT_NE(camera.transform().position(), follow.at);
  follow.at = {5, 4, 0};  // the followed car moves on
  // These 0.4 s, after two frames of 0.02 s, outlast the jolt, so only the position set by Follow
  // may remain.
  world().advance(0.4f, kFrame);
  EXPECT_EQ(camera.transform().position(), follow.at);
}

TEST_F(CameraJoltTest, APauseHoldsTheShake) {
  auto& jolt = camera.addComponent<engine::CameraJolt>();
  jolt.jolt();
  world().step(kFrame);
  const engine::Vec3 shaken = camera.transform().position();
  world().setTimeScale(0.0f);
  world().advance(1.0f, kFrame);
  EXPECT_EQ(camera.transform().position(), shaken);
  world().setTimeScale(1.0f);
  world().advance(0.4f, kFrame);
  EXPECT_EQ(camera.transform().position(), engine::Vec3(0.0f));
}

}  // namespace
