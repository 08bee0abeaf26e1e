/*
 * Checks the HUD arrow that guides the player to the parking spot, and the switch between the
 * chase and top-down cameras, in the running gameplay scene. Each test calls startLevel(), which
 * already plays one second, and then advances further until the opening dialog has gone. The arrow
 * tests turn the car round to put the spot behind the camera, while the camera tests leave it as
 * placed and switch the view by key or HUD button. Results are read from the live scene objects
 * and, for the chosen view, from the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Assets/Scripts/cameras/CameraView.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "LevelDriveFixture.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/math/EulerAngles.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/scripts/CameraTestSupport.h"

namespace {

// The shipped gameplay scene: its HUD arrow and its camera switch.
class HudGuideAndCamera : public e2e::LevelDriveFixture {
 protected:
  engine::SceneObject& find(const std::string& path) {
    engine::SceneObject* o = world->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  engine::SceneObject& arrow() { return find("Canvas/Hud/GoalGuide/Arrow"); }
  engine::Transform& camera() { return find("MainCam").transform(); }
  // Down and up fall in separate frames, so the next tap is seen as a fresh press.
  void tapKey(const std::string& key) {
    world->input().pressKey(key);
    world->step(kFrame);
    world->input().releaseKey(key);
    world->step(kFrame);
  }
  // Turns the car round where it stands, as a player reversing out would.
  void faceBack() {
    car->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    // A kinematic body is not moved by forces, so the car keeps the pose it was just given.
    if (auto* body = car->getComponent<engine::Rigidbody>()) body->setKinematic(true);
  }
};

TEST_F(HudGuideAndCamera, TheArrowWaitsForTheDialogAndPointsBackToASpotBehindTheCar) {
  startLevel(5);
  faceBack();
  // Two seconds into the run, counting the one from startLevel().
  world->advance(1.0f, kFrame);
  EXPECT_FALSE(find("Canvas").activeSelf()) << "the opening dialog holds the screen layer";
  EXPECT_FALSE(arrow().activeSelf());

  world->advance(5.0f, kFrame);  // the dialog has gone; the chase camera has swung round
  ASSERT_TRUE(find("Canvas").activeSelf());
  ASSERT_TRUE(arrow().activeSelf()) << "the spot lies behind the camera";
  // Degrees about the screen's axis, where 180 is straight down; the range leaves a quarter turn
  // to either side.
  const float angle = arrow().transform().localEulerAngles().z;
  EXPECT_GT(angle, 90.0f);
  EXPECT_LT(angle, 270.0f) << "it points down the screen, behind the car: " << angle;
  const auto* label = find("Canvas/Hud/GoalGuide/Distance").getComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  // The square root of 11² + 34² is about 35.7, shown as 36. Turning the car on the spot does not
  // change it.
  EXPECT_EQ(label->text, "36 m") << "the spot is 11 m left and 34 m ahead of the start";

  find("GameManager").getComponent<GamePlayManager>()->GameOver();
  world->step(kFrame);
  EXPECT_FALSE(arrow().activeSelf()) << "the run has ended";
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

TEST_F(HudGuideAndCamera, TheArrowHidesUnderThePausePanelAndComesBackOnResume) {
  startLevel(5);
  faceBack();
  world->advance(6.0f, kFrame);
  ASSERT_TRUE(arrow().activeSelf()) << "the spot lies behind the camera";

  auto* gpm = find("GameManager").getComponent<GamePlayManager>();
  gpm->pauseGame();
  world->advance(0.5f, kFrame);
  // Makes sure that the pause is really on, so the hidden arrow below can be put down to it.
  ASSERT_TRUE(find("Canvas/PausePanel").activeInHierarchy());
  EXPECT_FALSE(arrow().activeSelf());

  gpm->resumeGame();
  world->advance(0.5f, kFrame);
  EXPECT_TRUE(arrow().activeSelf());
}

TEST_F(HudGuideAndCamera, TheArrowHidesWhileTheSpotIsInView) {
  startLevel(5);
  world->advance(6.0f, kFrame);
  // Rules out the dialog as the reason for the missing arrow: the screen layer is back, and the
  // car still faces the way it was placed.
  ASSERT_TRUE(find("Canvas").activeSelf());
  EXPECT_FALSE(arrow().activeSelf());
}

TEST_F(HudGuideAndCamera, TheKeySwitchesToTopDownAndBackToTheChaseView) {
  startLevel(1);
  world->advance(5.0f, kFrame);
  tapKey("c");
  world->advance(1.0f, kFrame);
  EXPECT_GT(camera().position().y, 15.0f);
  EXPECT_TRUE(camera_test::vecNear(camera().forward(), {0.0f, -1.0f, 0.0f}));
  // The fallback of -1 tells a view that was never saved from a saved one.
  EXPECT_EQ(engine::Store(engine::WorldStore::of(*world).path()).getInt(GameConstants::cameraView, -1), 2);
  // From up there the car and the spot are both in the picture.
  const auto* lens = find("MainCam").getComponent<engine::Camera>();
  for (const char* path : {"Player", "Level01/Spot/Zone"}) {
    const engine::Vec3 p = lens->worldToScreenPoint(find(path).transform().position(), {1280.0f, 720.0f});
    // Depth has to be checked too, since a point behind the camera can still project inside the
    // 1280 by 720 picture.
    EXPECT_TRUE(p.z > 0.0f && p.x > 0.0f && p.x < 1280.0f && p.y > 0.0f && p.y < 720.0f) << path;
  }

  tapKey("c");
  world->advance(1.0f, kFrame);
  EXPECT_TRUE(camera_test::vecNear(camera().position(), find("FollowRig").transform().position()));
  EXPECT_EQ(find("MainCam").getComponent<CameraView>()->mode(), CameraView::Mode::Follow);
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

TEST_F(HudGuideAndCamera, TheHudButtonSwitchesTheViewToo) {
  startLevel(1);
  world->advance(5.0f, kFrame);
  // No frame is stepped afterwards, so the mode has to change within the click.
  ASSERT_TRUE(world->callMethod(*find("Canvas/Hud/CameraButton").getComponent<engine::Button>(), "click"));
  EXPECT_EQ(find("MainCam").getComponent<CameraView>()->mode(), CameraView::Mode::TopDown);
}

}  // namespace
