#include "EngineFixture.h"

#include "platform/render/Camera.h"

using engine::Camera;

class RenderingCameraTest : public EngineFixture {
 protected:
  Camera& camera(const std::string& name, float depth) {
    Camera& c = world().createObject(name).addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  const Camera* rendering() { return Camera::rendering(world()); }
};

TEST_F(RenderingCameraTest, TheDeepestLiveCameraRendersAndTheNextTakesOverWhenItGoes) {
  EXPECT_EQ(rendering(), nullptr) << "no camera yet";
  Camera& main = camera("Main", 0.0f);
  Camera& overlay = camera("Overlay", 2.0f);
  camera("Low", -1.0f);
  EXPECT_EQ(rendering(), &overlay);
  overlay.setEnabled(false);
  EXPECT_EQ(rendering(), &main);
  overlay.setEnabled(true);
  EXPECT_EQ(rendering(), &overlay);
  overlay.object().setActive(false);
  EXPECT_EQ(rendering(), &main);
  world().destroy(main.object());
  world().step(kFrame);
  EXPECT_EQ(rendering()->object().name(), "Low");
}

// On equal depth the scene order decides, not the order the cameras came to
// life in: a camera switched on over the main one takes the screen only when
// it comes later in the scene.
TEST_F(RenderingCameraTest, OnATieTheLaterCameraInTheSceneRenders) {
  Camera& first = camera("First", 1.0f);
  Camera& second = camera("Second", 1.0f);
  EXPECT_EQ(rendering(), &second);
  second.setEnabled(false);
  EXPECT_EQ(rendering(), &first);
  first.setEnabled(false);
  second.setEnabled(true);
  first.setEnabled(true);
  EXPECT_EQ(rendering(), &second) << "the later one in the scene, though it came to life first";
}
