/*
 * Checks the shipped GamePlay scene and its sixty level files against what the scripts need from
 * them: object references, components, tags and button wiring. The fixture loads the real assets
 * into a new world for each test but steps no frame, so the first tests see the scene as stored.
 * Level groups do not exist until buildLevel() makes them. The last two tests let the scene run
 * past its opening message and then click the real buttons, following their effect through
 * GamePlayManager. Each test asserts loaded first, because the helpers dereference objects that a
 * failed load would not provide.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Assets/Scripts/actors/MissionTrigger.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/vehicles/LoadPlayer.h"
#include "Assets/Scripts/vehicles/VehicleProfile.h"
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "Assets/Scripts/gameplay/TouchReason.h"
#include "platform/materials/Material.h"
#include "GamePlayFixture.h"
#include "platform/bindings/TriggerBinding.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace gameplay_test {
namespace {

// Pads to two digits, so 7 gives "Level07" and 60 gives "Level60". The level files and the group
// objects share this form, so one helper serves for both lookups.
std::string levelName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "Level%02d", n);
  return name;
}

// The mission message that opens a level hides the screen layer this long.
constexpr float kPastTheOpeningMessageSeconds = 6.0f;

// The shipped "GamePlay" scene, loaded but not started (so no level is built yet).
class GamePlaySceneFile : public ::testing::Test {
 protected:
  // The log is shared by the whole process; clearing it before the load makes errorCount() speak
  // for this scene alone.
  GamePlaySceneFile() {
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    // PARKING_SOURCE_DIR has to be a string literal, as it is joined to "/Assets" at compile time.
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    // Kept in a member because a googletest ASSERT cannot be used in a constructor; the tests
    // assert it themselves.
    loaded = world->loadSceneNow("GamePlay");
  }
  ~GamePlaySceneFile() override { world.reset(); }

  // The controller and the level loader sit on the same GameManager object. Neither lookup is
  // checked for null, so call them only once loaded is known to be true.
  GamePlayManager& gpm() { return *world->find("GameManager")->getComponent<GamePlayManager>(); }
  LevelManager& loader() { return *world->find("GameManager")->getComponent<LevelManager>(); }
  // Throws instead of returning null, so a wrong path fails the test with the path in the message
  // rather than crashing it.
  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* o = world->find(path);
    if (!o) throw std::runtime_error("no object '" + path + "'");
    return *o;
  }
  // Refuses a button that the player could not see, including one whose parent is hidden. The
  // assertion leaves this helper only: the calling test is marked as failed but runs on.
  void click(const std::string& path) {
    ASSERT_TRUE(at(path).activeInHierarchy()) << path << " is not on screen";
    at(path).getComponent<engine::Button>()->click();
  }

  std::unique_ptr<engine::World> world;
  bool loaded = false;
};

// A load can report success and still log errors on the way, so both are checked.
TEST_F(GamePlaySceneFile, LoadsWithoutAFault) {
  ASSERT_TRUE(loaded);
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

TEST_F(GamePlaySceneFile, TheControllerHasEveryObjectItNames) {
  ASSERT_TRUE(loaded);
  GamePlayManager& c = gpm();
  // Pairs each pointer with its field name, so that one loop can check components and objects
  // alike and a failure names the field that is unset.
  const std::pair<const char*, const void*> references[] = {{"player", c.player},
                                                            {"mainCam", c.mainCam},
                                                            {"mainCanvas", c.mainCanvas},
                                                            {"pausePanel", c.pausePanel},
                                                            {"levelFailPanel", c.levelFailPanel},
                                                            {"levelCompletePanel", c.levelCompletePanel},
                                                            {"confirmPanel", c.confirmPanel},
                                                            {"rateUsPanel", c.rateUsPanel},
                                                            {"unlockPanel", c.unlockPanel},
                                                            {"unlockPanel2", c.unlockPanel2},
                                                            {"loadingPanel", c.loadingPanel},
                                                            {"reverseBtn", c.reverseBtn},
                                                            {"driveBtn", c.driveBtn},
                                                            {"raceBtn", c.raceBtn},
                                                            {"brakeBtn", c.brakeBtn},
                                                            {"lm", c.lm},
                                                            {"rewardText", c.rewardText},
                                                            {"nextBtn", c.nextBtn},
                                                            {"finalCam", c.finalCam},
                                                            {"changeControlsBtn", c.changeControlsBtn},
                                                            {"BtnSound", c.BtnSound},
                                                            {"crashSound", c.crashSound},
                                                            {"listener", c.listener}};
  for (const auto& [field, value] : references) EXPECT_NE(value, nullptr) << field;
  EXPECT_FALSE(c.steeringBtn.name.empty());
  EXPECT_FALSE(c.ButtonBtn.name.empty());
  // The control button swaps between these two sprites; if they were the same, a press would not
  // change the picture.
  EXPECT_NE(c.steeringBtn, c.ButtonBtn);
  EXPECT_EQ(c.BtnSound->clip, "click");
  EXPECT_EQ(c.crashSound->clip, "crash");
  EXPECT_NE(c.changeControlsBtn->getComponent<engine::Image>(), nullptr);
  EXPECT_NE(c.mainCam->getComponent<engine::Camera>(), nullptr);
  EXPECT_NE(c.finalCam->getComponent<engine::Camera>(), nullptr);
  EXPECT_FALSE(c.finalCam->activeSelf()) << "the end-of-level camera waits for the spot";
  // Panels have to be stored hidden, or they would cover the level from its first frame.
  for (engine::SceneObject* panel : {c.pausePanel, c.levelFailPanel, c.levelCompletePanel, c.confirmPanel,
                                     c.rateUsPanel, c.unlockPanel, c.unlockPanel2, c.loadingPanel})
    EXPECT_FALSE(panel->activeSelf()) << panel->path();
  EXPECT_TRUE(c.player->compareTag("Player"));
  // The loader must point back to this very controller, not just to some controller.
  EXPECT_EQ(loader().gpm, &c);
  EXPECT_NE(loader().lvlTxt, nullptr);
}

TEST_F(GamePlaySceneFile, TheVehicleIsAHeavyBodyWithItsDrivingControlsWired) {
  ASSERT_TRUE(loaded);
  engine::SceneObject& car = *gpm().player;
  EXPECT_FALSE(car.activeSelf()) << "the loader places it first";
  ASSERT_NE(car.getComponent<engine::Rigidbody>(), nullptr);
  // Accepts 1000 to 1400 kg, which leaves room for tuning but catches a mass left at a small
  // default.
  EXPECT_NEAR(car.getComponent<engine::Rigidbody>()->massKg, 1200.0f, 200.0f);
  ASSERT_NE(car.getComponent<engine::BoxCollider>(), nullptr);
  // The obstacles and the parking spot are the triggers; the car's own collider has to be solid.
  EXPECT_FALSE(car.getComponent<engine::BoxCollider>()->isTrigger);
  const auto* controller = car.getComponent<engine::VehicleController>();
  ASSERT_NE(controller, nullptr);
  // The pedal that the vehicle reads must be the same button that the controller hides and shows
  // with the gear. With two different objects, the visible one would not drive the car.
  EXPECT_EQ(controller->acceleratorButton->object().path(), gpm().raceBtn->path());
  EXPECT_NE(controller->brakeButton, nullptr);
  EXPECT_NE(controller->reverseButton, nullptr);
  EXPECT_NE(controller->steerLeftButton, nullptr);
  EXPECT_NE(controller->steerRightButton, nullptr);
  EXPECT_NE(controller->steeringWheel, nullptr);
  EXPECT_NE(controller->steerButtons, nullptr);
  // One glTF vehicle model for each of the seven vehicles, each with its profile.
  const auto* display = car.getComponent<LoadPlayer>();
  ASSERT_NE(display, nullptr);
  ASSERT_EQ(display->objectsToRender.size(), 7u);
  // Each entry must be set and carry both a renderer and a profile. The null checks are assertions
  // because the lines after them dereference the pointers.
  for (engine::SceneObject* model : display->objectsToRender) {
    ASSERT_NE(model, nullptr);
    const auto* renderer = model->getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << model->path();
    EXPECT_TRUE(renderer->model.starts_with("Models/vehicles/")) << model->path();
    EXPECT_NE(model->getComponent<VehicleProfile>(), nullptr) << model->path();
  }
}

TEST_F(GamePlaySceneFile, NamesSixtyLevelFilesInOrderAndBuildsNoneOfThemBeforeTheStart) {
  ASSERT_TRUE(loaded);
  LevelManager& lm = loader();
  ASSERT_EQ(lm.levelFiles.size(), 60u);
  ASSERT_NE(lm.levelSlot, nullptr);
  // Levels count from 1 and the vectors from 0, so level 1 is at index 0 and level 60 at index 59.
  for (int n = 1; n <= 60; ++n) {
    EXPECT_EQ(lm.levelFiles[static_cast<std::size_t>(n - 1)], "Levels/" + levelName(n));
    EXPECT_EQ(world->find(levelName(n)), nullptr) << levelName(n) << " built before the loader asked for it";
  }
  // A ceiling rather than an exact count: ordinary edits to the scene pass, but level content
  // stored in it again would push the number up.
  EXPECT_LT(world->objects().size(), 800u) << "the scene without its levels";
  // Each level's file gives its group, inactive, with its starting point.
  for (int n = 1; n <= 60; ++n) {
    engine::SceneObject* group = lm.buildLevel(n);
    ASSERT_NE(group, nullptr) << levelName(n);
    EXPECT_EQ(group->name(), levelName(n));
    EXPECT_FALSE(group->activeSelf()) << group->name();
    // buildLevel() also records its result in levels and startingPoints, at index n - 1, for later
    // use by number.
    EXPECT_EQ(lm.levels[static_cast<std::size_t>(n - 1)], group);
    EXPECT_EQ(lm.startingPoints[static_cast<std::size_t>(n - 1)], world->find(levelName(n) + "/Start"));
    // A second call must hand back the same group; building again would put two copies of a level
    // in the scene.
    EXPECT_EQ(lm.buildLevel(n), group) << "built once";
  }
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// What every level group must hold to be played: one parking spot, obstacles
// that are triggers wired to the controller and able to blink, and an
// animator above every obstacle that moves.
TEST_F(GamePlaySceneFile, EveryLevelHasOneSpotAndWorkingObstacles) {
  ASSERT_TRUE(loaded);
  int movingLevels = 0;
  for (int n = 1; n <= 60; ++n) {
    // Nothing has started the loader in this test, so each group has to be built before it can be
    // looked up.
    ASSERT_NE(loader().buildLevel(n), nullptr) << levelName(n);
    engine::SceneObject& group = at(levelName(n));
    int spots = 0;
    int obstacles = 0;
    bool moving = false;
    // The argument takes in inactive objects. It is needed here because buildLevel() leaves its
    // group inactive.
    for (Obstacles* zone : group.getComponentsInChildren<Obstacles>(true)) {
      engine::SceneObject& o = zone->object();
      const std::string where = o.path();
      EXPECT_EQ(zone->gpm, &gpm()) << where;
      auto* collider = o.getComponent<engine::Collider>();
      ASSERT_NE(collider, nullptr) << where;
      EXPECT_TRUE(collider->isTrigger) << where;
      // The parking spot uses the same Obstacles component as the things to avoid; the tag alone
      // tells them apart. A zone with neither tag stops the test.
      if (o.compareTag("End")) {
        ++spots;
      } else {
        ASSERT_TRUE(o.compareTag("obstacle")) << where << " is tagged '" << o.tag() << "'";
        ++obstacles;
        EXPECT_NE(o.getComponent<engine::MeshRenderer>(), nullptr) << where << " cannot blink";
        // An assertion, since the tint check below dereferences the material.
        ASSERT_NE(zone->materialToRender, nullptr) << where;
        EXPECT_TRUE(zone->materialToRender->tint) << where << " would blink as a flat colour";
        EXPECT_TRUE(TouchReason::noun(zone->kind)) << where << " has no kind the fail panel can name: '" << zone->kind << "'";
        if (zone->isAnimator) {
          moving = true;
          // The animator may sit on a parent, so one animator can move a whole group of obstacles.
          EXPECT_NE(o.getComponentInParent<engine::Animator>(), nullptr) << where;
        }
      }
    }
    // A level that ends with a cut-scene or a mission has that in place of the spot.
    const bool endsWithACutScene = !group.getComponentsInChildren<engine::TriggerBinding>(true).empty() && spots == 0;
    // Exactly one kind of ending is allowed. A level with a spot gives 1 + 0, a mission or
    // cut-scene level without one gives 0 + 1. Two spots, or a spot next to a mission, give 2 and
    // fail; no ending at all gives 0. Trigger bindings in a level that has a spot do not count as
    // an ending.
    const bool mission = !group.getComponentsInChildren<MissionTrigger>(true).empty();
    EXPECT_EQ(spots + (endsWithACutScene || mission ? 1 : 0), 1) << group.name();
    EXPECT_GT(obstacles, 0) << group.name();
    movingLevels += moving ? 1 : 0;
  }
  // Guards the animator check above: if the isAnimator flags were lost from the files, that check
  // would be skipped everywhere and pass without testing anything.
  EXPECT_GT(movingLevels, 10);
}

TEST_F(GamePlaySceneFile, TheDrivingButtonsFollowTheGearAndTheSteeringMode) {
  ASSERT_TRUE(loaded);
  // Starts the scene and waits until the buttons are on screen, without which click() would refuse
  // them.
  world->advance(kPastTheOpeningMessageSeconds, kFrame);
  // The vehicle controller owns these references; exactly one of the two is shown, depending on
  // the steering mode.
  engine::SceneObject& wheel = *gpm().player->getComponent<engine::VehicleController>()->steeringWheel;
  engine::SceneObject& steerButtons = *gpm().player->getComponent<engine::VehicleController>()->steerButtons;
  EXPECT_FALSE(wheel.activeSelf());
  EXPECT_TRUE(steerButtons.activeSelf());

  click("Canvas/Hud/ChangeControls");
  EXPECT_TRUE(wheel.activeSelf());
  EXPECT_FALSE(steerButtons.activeSelf());

  // Pressing the drive button leaves forward gear, and the reverse button leads back. The swap
  // happens in the next frame, hence the step after each click.
  click(gpm().driveBtn->path());
  world->step(kFrame);
  EXPECT_FALSE(gpm().raceBtn->activeSelf());
  EXPECT_TRUE(gpm().brakeBtn->activeSelf());
  click(gpm().reverseBtn->path());
  world->step(kFrame);
  EXPECT_TRUE(gpm().raceBtn->activeSelf());
  EXPECT_FALSE(gpm().reverseBtn->activeSelf());
}

// Follows the chains of panels by their stored click bindings, so a button bound to the wrong
// method fails here even if the method itself works.
TEST_F(GamePlaySceneFile, ThePanelsButtonsLeadWhereTheySay) {
  ASSERT_TRUE(loaded);
  world->advance(kPastTheOpeningMessageSeconds, kFrame);
  click("Canvas/Hud/PauseButton");
  EXPECT_EQ(world->timeScale(), 0.0f);
  EXPECT_FALSE(gpm().listener->enabled());
  click("Canvas/PausePanel/Card/ResumeButton");
  EXPECT_EQ(world->timeScale(), 1.0f);
  EXPECT_TRUE(gpm().listener->enabled());

  // Ends the run directly, which brings up the fail panel whose buttons come next. Skip leads to
  // the confirm panel, and Back must return to the fail panel before its menu button can be
  // clicked.
  gpm().GameOver();
  click("Canvas/LevelFailPanel/Card/SkipButton");
  EXPECT_TRUE(gpm().confirmPanel->activeSelf());
  click("Canvas/ConfirmPanel/Card/BackButton");
  EXPECT_TRUE(gpm().levelFailPanel->activeSelf());
  click("Canvas/LevelFailPanel/Card/MenuButton");
  EXPECT_TRUE(gpm().loadingPanel->activeSelf());
  // 2.9 s is just short of the three-second wait, and the 0.2 s further down goes just past it.
  world->advance(2.9f, kFrame);
  EXPECT_EQ(world->activeSceneName(), "GamePlay");
  world->advance(0.2f, kFrame);
  // The main menu loads, or, while its scene file is not in the assets, its
  // load is refused with an error line that names it.
  bool menuAskedFor = world->activeSceneName() == "MainMenu";
  // The constructor cleared the log, so a matching error line can only come from this test's own
  // world.
  for (const auto& line : engine::Log::shared().lines())
    menuAskedFor |= line.level == engine::LogLevel::Error && line.text.find("MainMenu") != std::string::npos;
  EXPECT_TRUE(menuAskedFor);
}

}  // namespace
}  // namespace gameplay_test
