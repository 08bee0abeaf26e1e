/*
 * Checks what the player sees and hears of the parking sensors and the drive readout in the
 * shipped gameplay scene. The tests of the bars, beep, pausing and settings start level 11, hold
 * the car at a known gap, let frames run and then look at the displays, the readings or the number
 * of beeps. The flicker test instead builds its own world and replays a recorded drive, and the
 * readout test steers level 1's car with key presses. World state changes only as frames are
 * advanced, so a check follows some stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/hud/ParkingSensors.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "LevelDriveFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/script/InputScript.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// These are the child objects whose visibility is tested; the ParkingSensors component sits on the
// parent, so sensors() looks there instead.
constexpr const char* kSensors = "Canvas/Hud/ParkingSensors/Display";
constexpr const char* kReadout = "Canvas/Hud/DriveReadout/Display";

// The shipped gameplay scene's driver aids. On level 11 the player's car is
// held (kinematic) on the road's far end, in line with the last parked car,
// at a chosen gap from it, facing it or backing onto it.
class DriverAids : public e2e::LevelDriveFixture {
 protected:
  engine::SceneObject& find(const std::string& path) {
    engine::SceneObject* o = world->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  GamePlayManager& gpm() { return *find("GameManager").getComponent<GamePlayManager>(); }
  ParkingSensors& sensors() { return *find("Canvas/Hud/ParkingSensors").getComponent<ParkingSensors>(); }
  // A running total since the scene began, so tests compare two readings of it through beepsOver.
  int beeps() { return find("Audio/Beep").getComponent<engine::AudioSource>()->playCount(); }
  bool shown(const char* path) { return find(path).activeInHierarchy(); }

  // Level 11 once its opening message has gone.
  void startParallelStreet() {
    startLevel(11);
    world->advance(5.0f, kFrame);
    ASSERT_TRUE(find("Canvas").activeSelf());
  }

  // The parked car's end nearest the road's far end, and the player's car
  // half length, from their colliders as the scene sizes them.
  float parkedCarEndZ() {
    // Takes the middle of the collider's +z face in the body's own space and transforms it to the
    // world, so the body's scale and rotation are included.
    engine::SceneObject& body = find("Level11/ParkedCar4/Body");
    const auto* box = body.getComponent<engine::BoxCollider>();
    return body.transform().transformPoint(box->center + engine::Vec3(0, 0, box->size.z * 0.5f)).z;
  }
  float carHalfLength() {
    const auto* box = car->getComponent<engine::BoxCollider>();
    return std::abs(box->size.z * car->transform().lossyScale().z) * 0.5f;
  }
  // Puts the car beyond the parked car's end on +z, with the gap measured between the two ends: an
  // end at z = 10, a half length of 2 and a gap of 0.5 give a centre at z = 12.5. A yaw of 180
  // turns the nose towards the parked car, 0 the tail. Being kinematic, the car is not pushed or
  // dropped by the physics, so the gap holds while the frames run.
  void holdCarAt(float gapMetres, bool backingOnto) {
    const engine::Vec3 parked = find("Level11/ParkedCar4/Body").transform().position();
    car->getComponent<engine::Rigidbody>()->setKinematic(true);
    car->transform().setPosition({parked.x, car->transform().position().y, parkedCarEndZ() + gapMetres + carHalfLength()});
    car->transform().setEulerAngles({0.0f, backingOnto ? 0.0f : 180.0f, 0.0f});
    world->advance(0.1f, kFrame);
  }

  // How many of a side's bars are lit (not the dark colour), and whether
  // all lit ones share one colour.
  int litBars(const char* side) {
    // A bar counts as lit by its alpha alone, the w of its colour. Only the number of lit bars is
    // returned; the hue is looked at through barColour.
    int lit = 0;
    for (int i = 1; i <= 3; ++i) {
      const auto* image = find(std::string(kSensors) + "/" + side + std::to_string(i)).getComponent<engine::Image>();
      if (image->colour.w > 0.9f) ++lit;
    }
    return lit;
  }
  engine::Vec4 barColour(const char* side, int index) {
    return find(std::string(kSensors) + "/" + side + std::to_string(index)).getComponent<engine::Image>()->colour;
  }

  // Advances the world itself, so whatever the car and the pause state are at the call applies to
  // the whole interval.
  int beepsOver(float seconds) {
    const int before = beeps();
    world->advance(seconds, kFrame);
    return beeps() - before;
  }
};

TEST_F(DriverAids, TheBarsLightByTheGapToTheParkedCarOnTheSideItIs) {
  startParallelStreet();
  ASSERT_TRUE(shown(kSensors)) << "on by default";
  struct Case {
    float gap;
    bool backing;
    int frontBars, rearBars;
  };
  // The rows read gap, backing, front bars, rear bars: {1.0f, true, 0, 2} backs the car to 1 m and
  // expects two rear bars and no front ones.
  for (const Case& c : std::vector<Case>{{2.0f, false, 1, 0}, {1.0f, false, 2, 0}, {0.3f, false, 3, 0},
                                         {1.0f, true, 0, 2}, {0.25f, true, 0, 3}}) {
    holdCarAt(c.gap, c.backing);
    const ObstacleDistances::Reading& reading = sensors().reading();
    const auto& measured = c.backing ? reading.rear : reading.front;
    ASSERT_TRUE(measured.has_value()) << "gap " << c.gap;
    EXPECT_NEAR(*measured, c.gap, 0.05f);
    // With nothing in range a side has no reading at all, rather than a large distance.
    EXPECT_FALSE((c.backing ? reading.front : reading.rear).has_value()) << "the open road on the other side";
    EXPECT_EQ(litBars("Front"), c.frontBars) << "gap " << c.gap;
    EXPECT_EQ(litBars("Rear"), c.rearBars) << "gap " << c.gap;
  }
  holdCarAt(0.25f, true);
  // x is the red part and y the green; the low green tells red from yellow or amber.
  EXPECT_GT(barColour("Rear", 3).x, 0.9f) << "red";
  EXPECT_LT(barColour("Rear", 3).y, 0.3f) << "red";
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// Counts beeps over equal 3 s spans at shrinking gaps. At least 5 means one every 0.6 s or faster
// on average, and at least 24 means eight or more a second. The 0.1 s that holdCarAt advances
// falls outside each count.
TEST_F(DriverAids, TheBeepQuickensAsTheGapClosesAndIsSilentBeyondOneAndAHalfMetres) {
  startParallelStreet();
  holdCarAt(2.0f, true);
  // The same gap still lights one bar in the test above: the bars reach further than the beep.
  EXPECT_EQ(beepsOver(3.0f), 0);
  holdCarAt(1.2f, true);
  const int slow = beepsOver(3.0f);
  holdCarAt(0.5f, true);
  const int quick = beepsOver(3.0f);
  holdCarAt(0.2f, true);
  const int continuous = beepsOver(3.0f);
  EXPECT_GE(slow, 5);
  EXPECT_GT(quick, slow + 3);
  EXPECT_GE(continuous, 24) << "back to back: a steady tone";
}

TEST_F(DriverAids, TheSensorsHideAndHushWhilePausedAndOnceTheRunHasEnded) {
  startParallelStreet();
  holdCarAt(0.5f, true);
  // Proves the beep is sounding first, so that the silence after the pause is caused by the pause
  // and not by the car's position.
  ASSERT_GT(beepsOver(1.0f), 0);

  gpm().pauseGame();
  EXPECT_EQ(beepsOver(2.0f), 0);
  EXPECT_FALSE(shown(kSensors));
  EXPECT_FALSE(shown(kReadout));
  gpm().resumeGame();
  EXPECT_GT(beepsOver(1.0f), 0);
  EXPECT_TRUE(shown(kSensors));

  // The car is still held at 0.5 m, a gap that beeps, so only the end of the run can account for
  // the silence.
  gpm().GameOver();
  EXPECT_EQ(beepsOver(2.0f), 0);
  EXPECT_FALSE(shown(kSensors));
  EXPECT_FALSE(shown(kReadout));
}

// The settings screen's two rows, reached from the pause panel: a change is
// saved and holds as soon as the player drives on.
TEST_F(DriverAids, EachAidsRowOnTheSettingsScreenSwitchesItAtOnce) {
  startParallelStreet();
  holdCarAt(0.5f, true);
  ASSERT_TRUE(shown(kSensors));
  ASSERT_TRUE(shown(kReadout));
  struct Row {
    const char* key;
    const char* display;
    const char* other;
  };
  for (const Row& row : {Row{"parkingSensors", kSensors, kReadout}, Row{"speedReadout", kReadout, kSensors}}) {
    gpm().pauseGame();
    world->advance(0.1f, kFrame);
    gpm().openSettings();
    world->advance(0.1f, kFrame);
    const std::string rowPath = std::string("Canvas/SettingsPanel/Panel/Card/") + row.key;
    find(rowPath + "/Next").getComponent<engine::Button>()->click();
    EXPECT_EQ(find(rowPath + "/Value").getComponent<engine::Text>()->text, "OFF");
    // Opens a second store on the same path instead of asking the world's own, so the value must
    // have been saved. The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::Store(engine::WorldStore::of(*world).path()).getInt(row.key, -1), 0) << "saved at once";
    find("Canvas/SettingsPanel/Panel/Card/BackButton").getComponent<engine::Button>()->click();
    world->advance(0.1f, kFrame);
    gpm().resumeGame();
    world->advance(0.5f, kFrame);
    EXPECT_FALSE(shown(row.display)) << row.key;
    EXPECT_TRUE(shown(row.other)) << row.key << " leaves the other aid alone";
    // Only the sensors' row governs the beep; with the readout switched off the sensors go on
    // sounding.
    if (std::string(row.key) == "parkingSensors") {
      EXPECT_EQ(beepsOver(1.0f), 0) << "no beep while off";
    }
    // Back on for the next row.
    engine::WorldStore::of(*world).setInt(row.key, 1);
    // The key was written straight to the store, not through the settings screen, so a pause and
    // resume is what brings the aid back here.
    gpm().pauseGame();
    world->advance(0.1f, kFrame);
    gpm().resumeGame();
    world->advance(0.5f, kFrame);
    EXPECT_TRUE(shown(row.display)) << row.key;
  }
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// The stored drive of level 8 threads between walls and bollards into its
// bay. A reading jumps when an obstacle comes round into a half's cover, but
// never jumps and straight back (which would flicker the bars and the beep).
TEST_F(DriverAids, TheReadingsDoNotFlickerAlongAStoredDriveBetweenWallsAndBollards) {
  // Replaces the fixture's world without calling startLevel. The test mode is set before the scene
  // loads, so that GamePlay comes up in level 8, the level the script was recorded for.
  engine::WorldSettings settings;
  settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
  world = std::make_unique<engine::World>(settings);
  LevelManager::setLaunchTestMode(*world, LevelManager::TestMode{8, 4});
  ASSERT_TRUE(world->loadSceneNow("GamePlay"));
  std::string error;
  auto script = engine::InputScript::load(PARKING_SOURCE_DIR "/tests/drives/Level08-medium.txt", error);
  ASSERT_TRUE(script) << error;
  constexpr float kJump = 0.15f;
  ObstacleDistances::Reading last;
  float lastJump[2] = {0.0f, 0.0f};  // the latest jump of each reading, signed
  int measured = 0;
  for (double t = 0.0; t < 12.9; t += kFrame) {
    // The input for time t goes in before the step that consumes it.
    script->apply(*world, t);
    world->step(kFrame);
    const ObstacleDistances::Reading now = sensors().reading();
    const std::pair<std::optional<float>, std::optional<float>> sides[] = {{last.front, now.front}, {last.rear, now.rear}};
    for (int side = 0; side < 2; ++side) {
      const auto& [before, after] = sides[side];
      // A side that gains or loses its reading has no change to measure; this also skips the first
      // frame, when last is still empty.
      if (!before || !after) continue;
      ++measured;
      const float change = *after - *before;
      if (std::abs(change) < kJump) continue;
      // Opposite signs make the product negative: a jump of -0.4 followed by one of +0.3 gives
      // -0.12 and fails. Two jumps the same way pass, and so does the first, as its product with 0
      // is 0. Changes below kJump leave lastJump as it was, so a return jump is caught even when
      // quieter frames lie between.
      EXPECT_FALSE(lastJump[side] * change < 0.0f)
          << (side == 0 ? "front" : "rear") << " at " << t << " s: back by " << change << " m after " << lastJump[side];
      lastJump[side] = change;
    }
    last = now;
  }
  // Guards against a pass with nothing compared. Each frame can add two, one for each side.
  EXPECT_GT(measured, 300) << "the walls and bollards were in range for much of the drive";
  ASSERT_TRUE(last.front);
  EXPECT_LT(*last.front, 0.8f) << "the bay's far bollards ahead";
}

TEST_F(DriverAids, TheReadoutShowsSpeedReverseGearAndTheWheelsAngle) {
  startLevel(1);
  world->advance(5.0f, kFrame);
  ASSERT_TRUE(shown(kReadout)) << "on by default";
  auto text = [&](const char* name) { return find(std::string(kReadout) + "/" + name).getComponent<engine::Text>()->text; };
  EXPECT_EQ(text("Speed"), "0");
  EXPECT_EQ(text("Gear"), "D");
  EXPECT_EQ(text("WheelAngle"), "0\xC2\xB0");

  world->input().pressKey("down");
  world->advance(2.5f, kFrame);
  EXPECT_EQ(text("Gear"), "R");
  // A minus sign in the text would make stoi negative and fail this check too.
  EXPECT_GE(std::stoi(text("Speed")), 3) << "km/h going backwards, shown without a sign";
  // The down key stays pressed, so the wheels are turned while the car is still reversing.
  world->input().pressKey("right");
  world->advance(1.0f, kFrame);
  // stof stops at the first character that is not part of the number, so the sign after the digits
  // does no harm.
  const float lock = std::stof(text("WheelAngle"));
  EXPECT_GT(lock, 20.0f) << "the front wheels at the right lock";
  const float turned = find(std::string(kReadout) + "/Wheel").transform().localEulerAngles().z;
  EXPECT_NEAR(turned, lock, 1.0f) << "the icon turns clockwise for a right turn";
  world->input().releaseKey("right");
  world->input().releaseKey("down");
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

}  // namespace
