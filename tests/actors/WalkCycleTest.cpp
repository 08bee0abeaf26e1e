/*
 * Loads a walker from JSON, steps the world and reads the limb angles off the model's nodes to
 * check when and how WalkCycle swings them. The mover's go flag starts and stops the walk, and
 * swing() tells how far the motion has eased in, from 0 at rest to 1 at full stride. Every helper
 * that steps frames moves the same world on, so successive measurements cover successive stretches
 * of the walk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Assets/Scripts/actors/MyWayPoint.h"
#include "Assets/Scripts/actors/WalkCycle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

// Fifty steps a second, so the 25 frames allowed for easing in or out are half a second.
constexpr float kFrame = 0.02f;

// The shipped civilian model on a waypoint mover that waits at the start of
// a straight 20 m path until the test sends it off, as the levels' walkers do.
class WalkCycleTest : public ::testing::Test {
 protected:
  WalkCycleTest() {
    // The log is shared by the whole process and would otherwise keep lines from earlier tests.
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Path", "children": [{"name": "Far", "position": [0, 0, 20]}]},
      {"name": "Walker", "components": [
        {"type": "MeshRenderer", "model": "Models/people/civilian"},
        {"type": "MyWayPoint", "path": "Path", "speed": 1.3, "minDistance": 0.2, "go": false},
        {"type": "WalkCycle"}]}]})");
    auto read = engine::SceneReader(*world).readJson(scene, "walk cycle test");
    EXPECT_TRUE(read.ok) << read.error;
    // The objects can be found by name only once the world has taken them over; the pointers
    // fetched below belong to it and live as long as it does.
    world->adopt(std::move(read.objects));
    walker = world->find("Walker");
    cycle = walker->getComponent<WalkCycle>();
    mover = walker->getComponent<MyWayPoint>();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) world->step(kFrame);
  }
  // A limb's turn about x, degrees in (-180, 180].
  float pitch(const std::string& limb) const {
    const engine::SceneObject* node = world->find("Walker/Civilian/Hips/" + limb);
    EXPECT_NE(node, nullptr) << limb;
    if (!node) return 0.0f;
    const float x = node->transform().localEulerAngles().x;
    // Brings a backward swing below zero, for example 350 to -10, so that opposite swings have
    // opposite signs and equal sizes.
    return x > 180.0f ? x - 360.0f : x;
  }
  // The largest swing of a limb either way over `count` frames.
  float widestSwing(const std::string& limb, int count) {
    float widest = 0.0f;
    for (int i = 0; i < count; ++i) {
      frames(1);
      widest = std::max(widest, std::abs(pitch(limb)));
    }
    return widest;
  }

  std::unique_ptr<engine::World> world;
  engine::SceneObject* walker = nullptr;
  WalkCycle* cycle = nullptr;
  MyWayPoint* mover = nullptr;
};

// Paths below the hips; the arms hang from the spine.
const char* const kLimbs[] = {"LeftUpperLeg", "RightUpperLeg", "Spine/LeftUpperArm", "Spine/RightUpperArm"};

TEST_F(WalkCycleTest, AFigureThatStandsKeepsItsLimbsAtRest) {
  for (const char* limb : kLimbs) EXPECT_EQ(widestSwing(limb, 50), 0.0f) << limb;
  EXPECT_EQ(cycle->swing(), 0.0f);
}

TEST_F(WalkCycleTest, WalkingSwingsLegsInTurnAndArmsAgainstThem) {
  mover->go = true;
  frames(25);
  EXPECT_FLOAT_EQ(cycle->swing(), 1.0f);
  // Each limb gets its own 60 frames. With the frames before and after, the test runs 325 frames
  // or 6.5 s, about 8.5 m at 1.3 m/s, so the walker never reaches the end of the 20 m path.
  for (const char* limb : kLimbs) EXPECT_GT(widestSwing(limb, 60), 15.0f) << limb;
  // Half a stride on, the legs have changed places; each arm swings with the other side's leg.
  bool sawBothWays = false;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const float left = pitch("LeftUpperLeg"), right = pitch("RightUpperLeg");
    EXPECT_NEAR(left, -right, 1e-3f);
    // Near the crossing both angles are close to zero and their signs prove little. Beyond 5
    // degrees, a positive product means arm and leg swing the same way, a negative one opposite
    // ways.
    if (std::abs(left) > 5.0f) {
      EXPECT_GT(pitch("Spine/RightUpperArm") * left, 0.0f);
      EXPECT_LT(pitch("Spine/LeftUpperArm") * left, 0.0f);
    }
    sawBothWays = sawBothWays || left < -10.0f;
  }
  EXPECT_TRUE(sawBothWays);
}

TEST_F(WalkCycleTest, StoppingEasesTheLimbsBackToRestAndAPauseHoldsThePose) {
  mover->go = true;
  frames(40);
  world->setTimeScale(0.0f);
  const float held = pitch("LeftUpperLeg");
  frames(20);
  // Compared exactly: a paused frame may not shift the limb at all.
  EXPECT_EQ(pitch("LeftUpperLeg"), held);
  world->setTimeScale(1.0f);

  mover->go = false;
  frames(25);
  EXPECT_EQ(cycle->swing(), 0.0f);
  for (const char* limb : kLimbs) EXPECT_NEAR(pitch(limb), 0.0f, 1e-3f) << limb;
}

TEST_F(WalkCycleTest, PuttingTheFigureSomewhereElseIsNoWalk) {
  // Lets the figure settle where it stands, so the next frame sees a jump of about 42 m in 0.02 s,
  // which must not count as steps.
  frames(2);
  walker->transform().setPosition({30, 0, 30});
  frames(1);
  EXPECT_EQ(cycle->swing(), 0.0f);
  EXPECT_EQ(pitch("LeftUpperLeg"), 0.0f);
}

}  // namespace
