#include <gtest/gtest.h>

#include <string>

#include "LevelDriveFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace {

// The shipped gameplay scene: the HUD's step line and the marker on the
// ground at the place the player must reach next.
class MissionStepGuide : public e2e::LevelDriveFixture {
 protected:
  engine::SceneObject& find(const std::string& path) {
    engine::SceneObject* o = world->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool lineShows() { return find("Canvas/Hud/StepBadge").activeInHierarchy(); }
  std::string line() { return find("Canvas/Hud/StepBadge/StepText").getComponent<engine::Text>()->text; }
  engine::SceneObject& disc() { return find("StepGuide/Disc"); }
  // The marker lies flat on the ground round the place (x, z).
  void expectMarkerAt(const std::string& place) {
    ASSERT_TRUE(disc().activeSelf()) << "a marker shows " << place;
    const engine::Vec3 at = disc().transform().position();
    const engine::Vec3 goal = find(place).transform().position();
    EXPECT_NEAR(at.x, goal.x, 1.5f) << place;
    EXPECT_NEAR(at.z, goal.z, 1.5f) << place;
    EXPECT_NEAR(at.y, 0.0f, 0.1f) << "on the ground";
  }
  // Throttle for `seconds`, then the brake until the car stands.
  void driveAhead(float seconds) {
    world->input().setAxis("Vertical", 1.0f);
    world->advance(seconds, kFrame);
    world->input().setAxis("Vertical", 0.0f);
    world->input().pressKey("space");
    world->advance(2.0f, kFrame);
    world->input().releaseKey("space");
  }
};

TEST_F(MissionStepGuide, ACheckpointRouteSaysWhichCheckpointComesNextAndMarksIt) {
  startLevel(31);
  world->advance(5.0f, kFrame);  // the opening message has gone
  ASSERT_TRUE(lineShows());
  EXPECT_EQ(line(), "Drive through the blue checkpoint 1 of 4");
  expectMarkerAt("Level31/Checkpoint1");
}

TEST_F(MissionStepGuide, AParkingLevelHasNeitherLineNorMarker) {
  startLevel(7);
  world->advance(5.0f, kFrame);
  EXPECT_FALSE(lineShows());
  EXPECT_FALSE(disc().activeSelf()) << "the painted bay marks the spot";
}

// A player reads "stop on the yellow box", pulls up by the paramedics and
// brakes with the nose short of the stop's front line: the stretcher is
// loaded all the same, and then the line sends the car to the hospital bay.
TEST_F(MissionStepGuide, TheAmbulanceStopIsReachedByPullingUpAndLeadsOnToTheHospitalBay) {
  startLevel(41);
  world->advance(5.0f, kFrame);
  ASSERT_TRUE(lineShows());
  EXPECT_EQ(line(), "Stop on the yellow box by the paramedics");
  expectMarkerAt("Level41/StretcherStop");

  driveAhead(3.2f);
  EXPECT_LT(car->transform().position().z, 18.0f) << "stopped short of the paramedics' line";
  EXPECT_TRUE(find("Level41/StretcherScene/Camera").activeSelf()) << "the stretcher scene plays";

  world->advance(6.5f + 4.7f + 0.5f, kFrame);  // the scene, then the hospital message
  EXPECT_EQ(engine::Log::shared().count("returnToGame"), 1u);
  ASSERT_TRUE(lineShows());
  EXPECT_EQ(line(), "Park in the bay by the hospital");
  EXPECT_FALSE(disc().activeSelf()) << "the bay is marked by its paint";
}

}  // namespace
