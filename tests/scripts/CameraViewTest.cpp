/*
 * Runs the camera view in a small world built by hand and checks where the camera stands, where it
 * looks and which mode it is in. A test usually writes the view's number to the store or calls
 * switchView, steps or advances the world, then reads the camera's transform or projects points to
 * the screen. Modes changed while the world runs are reached by a glide, so such tests advance
 * past blendSeconds before comparing end positions. The fixtures build on one another: the plain
 * one holds car, goal and rig, and the others add a HUD or something that blocks the sight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "Assets/Scripts/cameras/CameraView.h"
#include "Assets/Scripts/gameplay/DestinationPoint.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/PhysicsSystem.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiRect.h"
#include "tests/scripts/CameraTestSupport.h"

namespace {

using camera_test::kFrame;
using camera_test::sameRotation;
using camera_test::vecNear;
using engine::Vec3;

// Only the start of the message is matched, so one constant serves whatever bad value the warning
// goes on to name.
constexpr const char* kWarningPrefix = "the store's \"cameraView\" holds ";

// A gameplay camera with its view, a follow rig placed by hand, the car,
// and a played level whose spot lies ahead and to the right. The game's
// controller and loader only hand over their references here.
class CameraViewTest : public ::testing::Test {
 protected:
  CameraViewTest() {
    // The log is shared by the whole process. The stored-view tests count exact numbers of
    // warnings, so lines left by an earlier test would break them.
    engine::Log::shared().clear();
    gpm.setEnabled(false);
    loader.setEnabled(false);
    gpm.player = &car;
    gpm.mainCam = &cameraObject;
    gpm.lm = &loader;
    loader.levels = {&level};
    car.transform().setPosition({0.0f, 0.55f, 0.0f});
    spot.setTag("End");
    spot.transform().setPosition({8.0f, 0.5f, 40.0f});
    spot.addComponent<Obstacles>();
    rig.transform().setPosition({0.0f, 4.0f, -8.5f});
    rig.transform().setEulerAngles({18.0f, 0.0f, 0.0f});
    cameraObject.addComponent<engine::Camera>();
    view = &cameraObject.addComponent<CameraView>();
    view->gpm = &gpm;
    view->followRig = &rig;
  }

  engine::Store& store() { return engine::WorldStore::of(world); }
  // A steering wheel in the bottom-left corner of the window, 240 pixels wide.
  void addSteeringWheel() {
    engine::SceneObject& wheel = world.createObject("SteeringWheel");
    auto& rect = wheel.addComponent<engine::UiRect>();
    // Screen y grows downwards, so 1 in the second place is the bottom edge. With the pivot equal
    // to the anchor, the rect grows inwards from the corner.
    rect.anchor = {0.0f, 1.0f};
    rect.pivot = {0.0f, 1.0f};
    rect.size = {240.0f, 240.0f};
    view->steeringWheel = &wheel;
  }
  // Changes the store behind the view's back, as another screen would. The view takes it up in the
  // next step, so a step has to follow before mode() is checked.
  void storeView(int value) { store().setInt(GameConstants::cameraView, value); }
  Vec3 cameraAt() const { return cameraObject.transform().position(); }
  // The result is in window pixels with y counted down from the top. Its z is positive for a point
  // in front of the camera, so check z before trusting x and y.
  Vec3 onScreen(const Vec3& point) {
    return cameraObject.getComponent<engine::Camera>()->worldToScreenPoint(point, world.input().screenSize());
  }
  void expectShowsRig() const {
    EXPECT_TRUE(vecNear(cameraAt(), rig.transform().position()));
    EXPECT_TRUE(sameRotation(cameraObject.transform().rotation(), rig.transform().rotation()));
  }

  // Has to stay the first member: the references below are initialised from it in the order they
  // are declared, and it is destroyed after them. For the same reason a parent such as level comes
  // before its child spot.
  engine::World world;
  engine::SceneObject& manager = world.createObject("GameManager");
  GamePlayManager& gpm = manager.addComponent<GamePlayManager>();
  LevelManager& loader = manager.addComponent<LevelManager>();
  engine::SceneObject& level = world.createObject("Level01");
  engine::SceneObject& spot = world.createObject("Zone", &level);
  engine::SceneObject& car = world.createObject("Player");
  engine::SceneObject& rig = world.createObject("FollowRig");
  engine::SceneObject& cameraObject = world.createObject("MainCam");
  // Set in the constructor body. The component belongs to cameraObject, so nothing here deletes
  // it.
  CameraView* view = nullptr;
};

// One start-up case. An empty stored means the key is not written at all, which is a different
// case from a stored 0 even though both give Follow.
struct StoredCase {
  std::string name;
  std::optional<int> stored;
  CameraView::Mode mode;
  bool warns;
};

// GoogleTest finds this by argument type and prints the name in failure messages instead of the
// struct's raw bytes.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class CameraViewStored : public CameraViewTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(CameraViewStored, StartsInTheStoredViewAndTakesABadValueAsFollow) {
  const StoredCase& c = GetParam();
  if (c.stored) storeView(*c.stored);
  world.step(kFrame);
  // The second frame finds the same bad value still in the store, so a view that warned on every
  // read would now have logged twice.
  world.step(kFrame);
  EXPECT_EQ(view->mode(), c.mode);
  EXPECT_EQ(engine::Log::shared().countPrefix(kWarningPrefix), c.warns ? 1u : 0u) << "one warning, not one a frame";
  // countPrefix finds the text, but this count checks its level. It also fails if some other
  // warning is logged beside the expected one.
  EXPECT_EQ(engine::Log::shared().warningCount(), c.warns ? 1u : 0u) << "written as a warning";
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
  if (c.warns) {
    // The optional is read without a check, so any new case with warns set must hold a value.
    EXPECT_EQ(store().getInt(GameConstants::cameraView), *c.stored) << "the stored value is left as it is";
  }
}

// The last argument makes the case names part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    CameraView, CameraViewStored,
    ::testing::Values(StoredCase{"NothingStoredIsFollow", std::nullopt, CameraView::Mode::Follow, false},
                      StoredCase{"ZeroIsFollow", 0, CameraView::Mode::Follow, false},
                      StoredCase{"OneIsOrbit", 1, CameraView::Mode::Orbit, false},
                      StoredCase{"TwoIsTopDown", 2, CameraView::Mode::TopDown, false},
                      StoredCase{"ThreeIsFollowWithAWarning", 3, CameraView::Mode::Follow, true},
                      StoredCase{"MinusOneIsFollowWithAWarning", -1, CameraView::Mode::Follow, true}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST_F(CameraViewTest, TopDownLooksStraightDownOnTheCarAndTheSpotWithRoomAround) {
  // Stored before the first step, so the view starts out top-down and one frame is enough; there
  // is no glide to wait for.
  storeView(2);
  world.step(kFrame);
  EXPECT_TRUE(vecNear(cameraObject.transform().forward(), {0.0f, -1.0f, 0.0f}));
  const engine::Vec2 screen = world.input().screenSize();
  for (const Vec3& point : {car.transform().position(), spot.transform().position()}) {
    const Vec3 p = onScreen(point);
    // A point behind the camera can still project to coordinates inside the window, so depth is
    // checked before the margins of 5 percent.
    EXPECT_GT(p.z, 0.0f);
    EXPECT_GT(p.x, 0.05f * screen.x);
    EXPECT_LT(p.x, 0.95f * screen.x);
    EXPECT_GT(p.y, 0.05f * screen.y);
    EXPECT_LT(p.y, 0.95f * screen.y);
  }
  // As low as the framing allows: one of the two is near an edge of the picture.
  const float carY = onScreen(car.transform().position()).y;
  // carY measures from the top edge and screen.y - spotY from the bottom, so the larger one tells
  // how far the pair is spread. In a picture 720 pixels high the limit is 576: a car at 612
  // passes, while a car at 500 with the spot at 200 gives 500 and 520 and fails, as the camera is
  // then higher than it needs to be.
  const float spotY = onScreen(spot.transform().position()).y;
  EXPECT_GT(std::max(carY, screen.y - spotY), 0.8f * screen.y);
  EXPECT_LT(spotY, carY) << "the car's heading is up the screen";
}

// A HUD of a full-width top band and two blocks in the bottom corners, as
// the gameplay screen has.
class CameraViewUnderHud : public CameraViewTest {
 protected:
  CameraViewUnderHud() {
    canvas.addComponent<engine::Canvas>();
    // The Hud rect stretches over the screen and has no Image, unlike the blocks inside it. If it
    // counted as cover itself, no clear place would be left to frame anything in.
    hud.addComponent<engine::UiRect>().stretch = true;
    place(topBand, {0.5f, 0.0f}, {1280.0f, 120.0f});
    // Between the two blocks, each 400 wide, a gap of 480 pixels stays open at the bottom of the
    // 1280-wide screen.
    place(leftPedals, {0.0f, 1.0f}, {400.0f, 250.0f});
    place(rightPedals, {1.0f, 1.0f}, {400.0f, 250.0f});
    view->hud = &hud;
  }
  // Using one corner value for both anchor and pivot sets the block flush against that corner or
  // edge, with its whole size inside the screen.
  static void place(engine::SceneObject& o, const engine::Vec2& corner, const engine::Vec2& size) {
    auto& rect = o.addComponent<engine::UiRect>();
    rect.anchor = rect.pivot = corner;
    rect.size = size;
    o.addComponent<engine::Image>();
  }
  // Outside every HUD block and inside the window.
  void expectClear(const Vec3& point, const char* what) {
    const Vec3 p = onScreen(point);
    const engine::Vec2 screen = world.input().screenSize();
    // Needed before the loop: a point off the window or behind the camera could lie outside every
    // block and would pass as clear.
    EXPECT_TRUE(p.z > 0.0f && p.x > 0.0f && p.x < screen.x && p.y > 0.0f && p.y < screen.y) << what;
    for (engine::SceneObject* block : {&topBand, &leftPedals, &rightPedals}) {
      // The layout uses the same screen size as the projection, so rect and point are in the same
      // pixels.
      EXPECT_FALSE(engine::layoutRect(*block, screen.x, screen.y).contains({p.x, p.y}))
          << what << " under " << block->name() << " at " << p.x << ", " << p.y;
    }
  }

  // The base fixture is complete by now, so its world can be used here. Each parent is declared
  // before its children.
  engine::SceneObject& canvas = world.createObject("Canvas");
  engine::SceneObject& hud = world.createObject("Hud", &canvas);
  engine::SceneObject& topBand = world.createObject("TopBand", &hud);
  engine::SceneObject& leftPedals = world.createObject("LeftPedals", &hud);
  engine::SceneObject& rightPedals = world.createObject("RightPedals", &hud);
};

TEST_F(CameraViewUnderHud, TopDownFramesCarAndGoalWhereTheHudLeavesTheScreenClear) {
  struct Case {
    const char* name;
    Vec3 goal;
  };
  // The three goals strain the framing in different ways: far up the screen towards the top band,
  // far to the side, and below the car towards the pedal blocks, since the car's heading points
  // up.
  for (const Case& c : {Case{"ahead", {8.0f, 0.5f, 40.0f}}, Case{"beside", {30.0f, 0.5f, 4.0f}},
                        Case{"behind", {-4.0f, 0.5f, -25.0f}}}) {
    SCOPED_TRACE(c.name);
    spot.transform().setPosition(c.goal);
    storeView(2);
    // From the second goal on, the view is already top-down and glides to the new framing, so the
    // whole blend has to pass before the points are measured.
    world.advance(view->blendSeconds + kFrame, kFrame);
    expectClear(car.transform().position(), "the car");
    expectClear(spot.transform().position(), "the goal");
  }
}

TEST_F(CameraViewUnderHud, AViewFramedUnderTheHudAsItShowsStaysWhileTheScreenLayerIsOff) {
  storeView(2);
  world.step(kFrame);
  const Vec3 withHud = cameraAt();
  canvas.setActive(false);  // a message box holds the screen layer
  // Long enough for a whole glide, so a new framing made without the HUD would have reached a
  // different place by now.
  world.advance(view->blendSeconds + kFrame, kFrame);
  EXPECT_TRUE(vecNear(cameraAt(), withHud)) << "it does not jump when the HUD comes back";
}

TEST_F(CameraViewTest, TopDownKeepsTheHeadingTheCarStartedWithWhileItTurns) {
  car.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
  // Lets the view meet the car at 30 degrees. Without this step the first heading in a running
  // world would be 120, and the test would prove nothing.
  world.step(kFrame);
  car.transform().setEulerAngles({0.0f, 120.0f, 0.0f});
  world.step(kFrame);
  view->switchView();
  world.advance(view->blendSeconds + kFrame, kFrame);
  const engine::Vec3 screenUp = cameraObject.transform().up();
  // For 30 degrees this is (0.5, 0, 0.87). A view that took the car's present heading of 120
  // degrees would give (0.87, 0, -0.5).
  EXPECT_TRUE(vecNear(screenUp, {std::sin(glm::radians(30.0f)), 0.0f, std::cos(glm::radians(30.0f))}));
}

TEST_F(CameraViewTest, TopDownNeverGoesBelowItsLeastHeight) {
  spot.setActive(false);  // nothing to reach: only the car is framed
  storeView(2);
  world.step(kFrame);
  // The least height is measured from the car's origin at 0.55, not from the ground at zero.
  EXPECT_NEAR(cameraAt().y, 0.55f + view->topDownMinHeightMetres, 1e-3f);
  EXPECT_NEAR(cameraAt().x, 0.0f, 1e-3f);
  // Without a HUD the car sits in the middle of the picture.
  const Vec3 p = onScreen(car.transform().position());
  EXPECT_NEAR(p.x, world.input().screenSize().x / 2.0f, 0.5f);
  EXPECT_NEAR(p.y, world.input().screenSize().y / 2.0f, 0.5f);
}

TEST_F(CameraViewTest, TopDownGlidesToANewGoalRatherThanJumping) {
  engine::SceneObject& checkpoint = world.createObject("Checkpoint", &level);
  // The spot stays active too, so the view has two goals to choose from and is expected to frame
  // the checkpoint first.
  checkpoint.setTag("Start");
  checkpoint.transform().setPosition({-6.0f, 0.0f, 10.0f});
  checkpoint.addComponent<DestinationPoint>();
  storeView(2);
  world.step(kFrame);
  const Vec3 overCheckpoint = cameraAt();

  checkpoint.setActive(false);  // passed: the spot, far ahead, is next
  world.step(kFrame);
  const Vec3 firstFrame = cameraAt();
  world.advance(view->blendSeconds + kFrame, kFrame);
  const Vec3 overSpot = cameraAt();
  // Makes sure the two framings are far apart, as the next check compares the first frame with
  // this distance and would say little if it were tiny.
  EXPECT_GT(glm::length(overSpot - overCheckpoint), 10.0f);
  EXPECT_LT(glm::length(firstFrame - overCheckpoint), 0.1f * glm::length(overSpot - overCheckpoint))
      << "the first frame moves only a little of the way";
}

TEST_F(CameraViewTest, FollowShowsTheRigFrameAfterFrame) {
  rig.addComponent<camera_test::StepMover>().stepPerUpdate = {0.1f, 0.0f, 0.3f};
  for (int i = 0; i < 5; ++i) {
    world.step(kFrame);
    // Checked in every frame while the rig moves: a camera that read the rig before its move would
    // trail by one step, about 0.32 units.
    expectShowsRig();
  }
}

TEST_F(CameraViewTest, TheSwitchTurnsBetweenTopDownAndTheChaseViewAndSavesIt) {
  world.step(kFrame);
  view->switchView();
  EXPECT_EQ(view->mode(), CameraView::Mode::TopDown);
  // A second Store opened on the same path sees only what has reached the file, not what the first
  // one holds in memory.
  EXPECT_EQ(engine::Store(store().path()).getInt(GameConstants::cameraView, -1), 2) << "saved, not only set";
  view->switchView();
  EXPECT_EQ(view->mode(), CameraView::Mode::Follow);
  // The default of -1 matters here: 0 is Follow's own number, so with a default of 0 a missing
  // entry would pass as saved.
  EXPECT_EQ(engine::Store(store().path()).getInt(GameConstants::cameraView, -1), 0);
}

TEST_F(CameraViewTest, WithOrbitChosenTheSwitchComesBackToOrbit) {
  storeView(1);
  world.step(kFrame);
  view->switchView();
  // Runs a frame with top-down in the store, to show that reading it back does not make the view
  // forget that Orbit was the chase view.
  world.step(kFrame);
  EXPECT_EQ(view->mode(), CameraView::Mode::TopDown);
  view->switchView();
  EXPECT_EQ(view->mode(), CameraView::Mode::Orbit);
  EXPECT_EQ(store().getInt(GameConstants::cameraView), 1);
}

TEST_F(CameraViewTest, TheKeySwitchesButNotOnceTheRunHasEnded) {
  world.step(kFrame);
  world.input().pressKey("c");
  world.step(kFrame);
  world.input().releaseKey("c");
  EXPECT_EQ(view->mode(), CameraView::Mode::TopDown);

  // The controller is disabled in this fixture, so the flag is raised by hand. A press that still
  // worked would turn the mode back to Follow.
  gpm.adCheck = true;
  world.input().pressKey("c");
  world.step(kFrame);
  EXPECT_EQ(view->mode(), CameraView::Mode::TopDown);
}

TEST_F(CameraViewTest, AValueWrittenElsewhereAppliesAtOnceAndGlidesThereEvenWhilePaused) {
  world.step(kFrame);
  expectShowsRig();
  world.setTimeScale(0.0f);  // the settings screen is open over the pause panel
  storeView(2);
  // One step of a tenth of a second with the time scale at zero: the glide has to run on unscaled
  // time, or the camera would stay at the rig.
  world.step(0.1f);
  EXPECT_EQ(view->mode(), CameraView::Mode::TopDown);
  const float between = cameraAt().y;
  EXPECT_GT(between, rig.transform().position().y) << "on its way up";
  // Top-down cannot end lower than this, so a camera below it has not arrived yet, however high
  // the framing puts the final place.
  EXPECT_LT(between, 0.55f + view->topDownMinHeightMetres);
  world.advance(view->blendSeconds, kFrame);
  EXPECT_TRUE(vecNear(cameraObject.transform().forward(), {0.0f, -1.0f, 0.0f}));

  storeView(0);
  world.advance(view->blendSeconds + kFrame, kFrame);
  expectShowsRig();
}

TEST_F(CameraViewTest, OrbitTurnsRoundTheCarByDragAndStickAtItsDistance) {
  storeView(1);
  // Sets the pointer down unpressed first, so the press below starts from a known place and brings
  // no movement of its own.
  world.input().setPointer({600.0f, 300.0f}, false);
  world.step(kFrame);
  const Vec3 carAt = car.transform().position();
  // The compass bearing from the camera to the car, degrees.
  const auto bearing = [&] {
    // With x before z, a look along +z is 0 degrees and along +x is 90. A camera straight behind a
    // car that faces +z therefore has bearing 0.
    const Vec3 look = carAt - cameraAt();
    return glm::degrees(std::atan2(look.x, look.z));
  };
  const float before = bearing();
  world.input().setPointer({600.0f, 300.0f}, true);
  world.step(kFrame);
  world.input().setPointer({700.0f, 300.0f}, true);  // 100 pixels right: 10 axis units
  world.step(kFrame);
  // atan2 gives -180 to 180 while the expected sum can run past that, so the two are compared by
  // their gap and not by plain subtraction.
  EXPECT_NEAR(camera_test::angleGap(bearing(), before + 10.0f * view->orbitDegreesPerAxisUnit), 0.0f, 1e-2f);
  EXPECT_NEAR(glm::length(cameraAt() - carAt), view->orbitDistance, 1e-3f);
  EXPECT_TRUE(vecNear(cameraObject.transform().forward(), glm::normalize(carAt - cameraAt())));

  const float dragged = bearing();
  world.input().setPointer({700.0f, 300.0f}, false);
  world.input().setAxis("Look X", 1.0f);
  // The pointer is up, so only the stick acts. It turns by time: full deflection for 0.1 s gives a
  // tenth of the degrees per second.
  world.step(0.1f);
  EXPECT_NEAR(camera_test::angleGap(bearing(), dragged + 0.1f * view->orbitStickDegreesPerSecond), 0.0f, 1e-2f)
      << "the right stick turns it too";
  EXPECT_NEAR(glm::length(cameraAt() - carAt), view->orbitDistance, 1e-3f);
}

TEST_F(CameraViewTest, ADragBegunOnTheSteeringWheelSteersAndLeavesTheOrbitAlone) {
  addSteeringWheel();
  storeView(1);
  world.input().setPointer({100.0f, 600.0f}, false);
  world.step(kFrame);
  const Vec3 before = cameraAt();

  world.input().setPointer({100.0f, 600.0f}, true);
  world.step(kFrame);
  // As an ordinary drag these 300 pixels would be 30 axis units, so a leak into the orbit would be
  // plain to see.
  world.input().setPointer({400.0f, 500.0f}, true);  // dragged off the wheel, still the same press
  world.step(kFrame);
  EXPECT_TRUE(vecNear(cameraAt(), before));

  world.input().setPointer({400.0f, 500.0f}, false);
  // This frame with the pointer up ends the wheel's press; without it the next one would be the
  // same press going on.
  world.step(kFrame);
  world.input().setPointer({400.0f, 500.0f}, true);  // a new press off the wheel turns it
  world.step(kFrame);
  world.input().setPointer({500.0f, 500.0f}, true);
  world.step(kFrame);
  // The wide tolerance of 0.5 asks for a real turn, not a rounding difference.
  EXPECT_FALSE(vecNear(cameraAt(), before, 0.5f));
}

// Fingers turn the orbit as the pointer does, pixel for pixel, and two of
// them pinching bring it nearer, never past its limits; a finger that came
// down on the steering wheel is the wheel's.
TEST_F(CameraViewTest, FingersDragAndPinchTheOrbitButNotFromTheSteeringWheel) {
  addSteeringWheel();
  storeView(1);
  world.step(kFrame);
  const Vec3 carAt = car.transform().position();
  const auto bearing = [&] {
    const Vec3 look = carAt - cameraAt();
    return glm::degrees(std::atan2(look.x, look.z));
  };
  engine::Input& input = world.input();
  const float before = bearing();
  input.touchDown(0, {600.0f, 300.0f});
  world.step(kFrame);
  input.touchMove(0, {700.0f, 300.0f});  // as far as the pointer's 100 pixels: 10 axis units
  world.step(kFrame);
  EXPECT_NEAR(camera_test::angleGap(bearing(), before + 10.0f * view->orbitDegreesPerAxisUnit), 0.0f, 1e-2f);

  const float dragged = bearing();
  input.touchDown(1, {100.0f, 600.0f});  // on the wheel
  world.step(kFrame);
  // Finger 0 is still down. Counted as a drag this move would change the bearing, and counted as a
  // pinch it would change the distance.
  input.touchMove(1, {300.0f, 600.0f});
  world.step(kFrame);
  EXPECT_NEAR(camera_test::angleGap(bearing(), dragged), 0.0f, 1e-2f) << "the wheel's finger leaves the orbit alone";
  EXPECT_FLOAT_EQ(view->orbitDistance, 9.0f) << "and makes no pinch with the other";

  input.touchUp(1);
  input.touchDown(2, {900.0f, 300.0f});  // 200 pixels from finger 0
  world.step(kFrame);
  input.touchMove(0, {650.0f, 300.0f});
  // The fingers move 50 pixels in opposite directions, so their middle stays at 800 and only the
  // gap changes.
  input.touchMove(2, {950.0f, 300.0f});  // spread to 300 pixels: 1.5 times nearer
  world.step(kFrame);
  // The distance scales by old gap over new gap: 9 * 200 / 300 = 6. The result is kept in
  // orbitDistance itself, so the next pinch goes on from there.
  EXPECT_NEAR(view->orbitDistance, 6.0f, 1e-3f);
  EXPECT_NEAR(glm::length(cameraAt() - carAt), 6.0f, 1e-3f);
  EXPECT_NEAR(camera_test::angleGap(bearing(), dragged), 0.0f, 1e-2f) << "a pinch without a drag turns nothing";
  // The gap grows to 2250 pixels, which without a limit would bring the camera to 6 * 300 / 2250 =
  // 0.8.
  for (float x = 1000.0f; x < 3000.0f; x += 100.0f) {
    input.touchMove(2, {x, 300.0f});
    world.step(kFrame);
  }
  EXPECT_FLOAT_EQ(view->orbitDistance, view->orbitMinDistance);
  // The gap drops from 2250 to 2 pixels in one frame, asking for 1125 times the distance, so the
  // upper limit has to hold against a single huge jump.
  input.touchMove(2, {652.0f, 300.0f});
  world.step(kFrame);
  EXPECT_FLOAT_EQ(view->orbitDistance, view->orbitMaxDistance);
}

// What may stand between the camera and the car, near the car's sight point
// (1 m above its origin at (0, 0.55, 0)) and the follow rig at (0, 4, -8.5).
enum class Blocker { Wall, Roof, Obstacle, Zone, MovingBody };

// movesIn tells whether this blocker should bring the camera closer or be looked through.
struct SightCase {
  std::string name;
  CameraView::Mode mode;
  Blocker blocker;
  bool movesIn;
};

void PrintTo(const SightCase& c, std::ostream* out) { *out << c.name; }

class CameraViewSight : public CameraViewTest, public ::testing::WithParamInterface<SightCase> {
 protected:
  engine::SceneObject& placeBlocker(Blocker kind) {
    engine::SceneObject& o = world.createObject("Blocker");
    auto& box = o.addComponent<engine::BoxCollider>();
    if (kind == Blocker::Roof) {
      o.transform().setPosition({0.0f, 3.0f, 0.0f});
      box.size = {30.0f, 0.3f, 30.0f};
    } else {
      // Wall, Obstacle, Zone and MovingBody share this box, so different results in Follow come
      // from the kind alone. The line from the rig to the sight point crosses z = -4 at a height
      // of about 2.7, well within the box's -1 to 5.
      o.transform().setPosition({0.0f, 2.0f, -4.0f});
      box.size = {8.0f, 6.0f, 0.4f};
    }
    // Obstacle and Zone are both triggers and differ only in their tag, yet only the obstacle
    // should bring the camera in.
    box.isTrigger = kind == Blocker::Obstacle || kind == Blocker::Zone;
    if (kind == Blocker::Obstacle) o.setTag("obstacle");
    if (kind == Blocker::Zone) o.setTag("End");
    if (kind == Blocker::MovingBody) o.addComponent<engine::Rigidbody>().setKinematic(true);
    return o;
  }
  Vec3 sightPoint() const { return car.transform().position() + Vec3(0.0f, view->sightHeightMetres, 0.0f); }
  // Nothing solid and static lies between the camera and the car's sight point.
  bool carInSight() {
    // Casts a thin sphere from the camera and stops 0.1 short of the sight point. The callback
    // looks up the collider by its id and accepts it by the "obstacle" tag, so a zone's trigger
    // does not count as hiding the car.
    const Vec3 toCar = sightPoint() - cameraAt();
    const auto solidOrObstacle = [this](std::uint64_t id) { return world.findComponent(id)->object().compareTag("obstacle"); };
    return !engine::PhysicsSystem::of(world).physics().sphereCastStatic(cameraAt(), toCar, 0.05f,
                                                                          glm::length(toCar) - 0.1f, solidOrObstacle);
  }
  float distanceFromSightPoint() const { return glm::length(cameraAt() - sightPoint()); }
};

TEST_P(CameraViewSight, ComesInFrontOfWhatHidesTheCarAndOnlyThat) {
  const SightCase& c = GetParam();
  placeBlocker(c.blocker);
  cameraObject.transform().setPosition(rig.transform().position());  // the orbit starts from the chase view
  storeView(static_cast<int>(c.mode));
  world.advance(0.2f, kFrame);
  // How far the camera would be with nothing in the way. Follow takes the rig's distance; Orbit
  // rebuilds its place from the camera's present direction and the full orbitDistance.
  const float unblocked = glm::length(
      (c.mode == CameraView::Mode::Follow ? rig.transform().position()
                                          : car.transform().position() + glm::normalize(cameraAt() - sightPoint()) *
                                                                             view->orbitDistance) -
      sightPoint());

  EXPECT_TRUE(carInSight());
  if (c.movesIn) {
    EXPECT_TRUE(vecNear(cameraObject.transform().forward(), glm::normalize(car.transform().position() - cameraAt())))
        << "it looks at the car";
    // Follow behind the wall: the rig is about 8.85 from the sight point and the wall's near face
    // about 3.95, so the camera ends well below the limit of 5.85 and still above 1.
    EXPECT_LT(distanceFromSightPoint(), unblocked - 3.0f);
    EXPECT_GT(distanceFromSightPoint(), 1.0f) << "no closer than the obstacle makes it";
  } else if (c.mode == CameraView::Mode::Follow) {
    expectShowsRig();
  }
}

INSTANTIATE_TEST_SUITE_P(
    CameraView, CameraViewSight,
    ::testing::Values(SightCase{"FollowBehindAWall", CameraView::Mode::Follow, Blocker::Wall, true},
                      SightCase{"OrbitBehindAWall", CameraView::Mode::Orbit, Blocker::Wall, true},
                      SightCase{"OrbitAboveARoof", CameraView::Mode::Orbit, Blocker::Roof, true},
                      SightCase{"FollowBehindAnObstaclesTrigger", CameraView::Mode::Follow, Blocker::Obstacle, true},
                      SightCase{"FollowBehindAZone", CameraView::Mode::Follow, Blocker::Zone, false},
                      SightCase{"FollowBehindAMovingBody", CameraView::Mode::Follow, Blocker::MovingBody, false}),
    [](const ::testing::TestParamInfo<SightCase>& info) { return info.param.name; });

// A plain TEST_F on the parameterised fixture, used for its helpers. GetParam() has no value here
// and must not be called.
TEST_F(CameraViewSight, OnceTheWayIsClearItGoesBackOutGently) {
  engine::SceneObject& wall = placeBlocker(Blocker::Wall);
  world.advance(0.2f, kFrame);
  const float blocked = distanceFromSightPoint();
  // Stops the test if the wall did not bring the camera in, since there would be no way back out
  // to measure.
  ASSERT_LT(blocked, 5.0f);

  wall.setActive(false);  // out of the physics world at the next fixed step
  world.advance(0.1f, kFrame);
  EXPECT_GT(distanceFromSightPoint(), blocked);
  // The upper bound is the return speed times 0.1 s plus a little slack, so a jump straight back
  // to the rig fails.
  EXPECT_LE(distanceFromSightPoint(), blocked + view->sightReturnMetresPerSecond * 0.1f + 0.01f);
  // About 5 metres are left to cover, so a return speed set much lower would need a longer wait
  // here.
  world.advance(1.0f, kFrame);
  expectShowsRig();
}

}  // namespace
