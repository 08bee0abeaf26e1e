#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform_physics/PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;

constexpr float kWeightKg = 10.0f;
constexpr float kWeightNewtons = kWeightKg * 9.81f;
constexpr std::uint64_t kChainUserId = 77;

// A weight hanging from a link that is fixed to the world by an unbreakable
// joint; the joint under test holds the weight to the link.
class HangingWeight : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    link = scene.addBody(BodyType::Dynamic, {0.0f, 5.0f, 0.0f});
    scene.addBox(link, glm::vec3(0.1f), 2);
    weight = scene.addBody(BodyType::Dynamic, {0.0f, 4.5f, 0.0f}, kWeightKg);
    scene.addBox(weight, glm::vec3(0.2f), 3);
    scene.world.addJoint(JointDef{link, {}, std::numeric_limits<float>::infinity(), 1});
    joint = scene.world.addJoint(JointDef{weight, link, GetParam(), kChainUserId});
  }

  PhysicsScene scene;
  BodyId link;
  BodyId weight;
  JointId joint;
};

using BreaksUnderItsLoad = HangingWeight;
using HoldsItsLoad = HangingWeight;

TEST_P(BreaksUnderItsLoad, ReportsTheForceThatBrokeIt) {
  scene.stepSeconds(1.0f);

  const std::vector<JointBreak> breaks = scene.eventsOf<JointBreak>();
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(breaks[0].joint, joint);
  EXPECT_EQ(breaks[0].userId, kChainUserId);
  // What the solver applied in the step it broke: over the limit, and never
  // more than the weight it was holding (less while the solver is still
  // catching up with the load in the first steps).
  EXPECT_GT(breaks[0].forceNewtons, GetParam());
  EXPECT_LT(breaks[0].forceNewtons, 1.1f * kWeightNewtons);
  EXPECT_TRUE(scene.world.isJointBroken(joint));
  EXPECT_LT(scene.world.position(weight).y, 0.5f) << "the weight falls once the joint is gone";
  EXPECT_NEAR(scene.world.position(link).y, 5.0f, 0.01f);
}

TEST_P(HoldsItsLoad, AndNeverReportsABreak) {
  scene.stepSeconds(2.0f);

  EXPECT_TRUE(scene.eventsOf<JointBreak>().empty());
  EXPECT_FALSE(scene.world.isJointBroken(joint));
  EXPECT_NEAR(scene.world.position(weight).y, 4.5f, 0.02f);
}

// A case is named by its break force, rounded: "Limit50Newtons", "Unbreakable".
std::string breakForceName(const ::testing::TestParamInfo<float>& info) {
  if (std::isinf(info.param)) return "Unbreakable";
  return "Limit" + std::to_string(std::lround(info.param)) + "Newtons";
}

INSTANTIATE_TEST_SUITE_P(BreakForces, BreaksUnderItsLoad, ::testing::Values(1.0f, 50.0f, 0.9f * kWeightNewtons),
                         breakForceName);
INSTANTIATE_TEST_SUITE_P(BreakForces, HoldsItsLoad,
                         ::testing::Values(1.3f * kWeightNewtons, 1000.0f, std::numeric_limits<float>::infinity()),
                         breakForceName);

TEST(Joint, RemovingABodyRemovesItsJoints) {
  PhysicsScene scene;
  const BodyId body = scene.addBody(BodyType::Dynamic, {0.0f, 5.0f, 0.0f});
  scene.addBox(body, glm::vec3(0.2f), 2);
  const JointId joint = scene.world.addJoint(JointDef{body, {}, 10.0f, 1});

  scene.world.removeBody(body);
  scene.stepSeconds(0.1f);
  Log::shared().clear();

  EXPECT_FALSE(scene.world.isJointBroken(joint));
  EXPECT_EQ(Log::shared().errorCount(), 1u) << "the joint id is stale";
  EXPECT_TRUE(scene.events.empty());
}

TEST(Joint, RefusesJointsThatCannotHoldAnything) {
  PhysicsScene scene;
  const BodyId ground = scene.addGround();
  const BodyId body = scene.addBody(BodyType::Dynamic, {0.0f, 5.0f, 0.0f});
  Log::shared().clear();

  EXPECT_TRUE(scene.world.addJoint(JointDef{ground, {}}).isNull()) << "static to the world";
  EXPECT_TRUE(scene.world.addJoint(JointDef{body, body}).isNull()) << "a body to itself";
  EXPECT_TRUE(scene.world.addJoint(JointDef{body, {}, -1.0f}).isNull()) << "a negative break force";
  EXPECT_EQ(Log::shared().errorCount(), 3u);
  EXPECT_FALSE(scene.world.addJoint(JointDef{ground, body}).isNull()) << "static side first is fine";
}

}  // namespace
}  // namespace engine
