/*
 * Steps a small world by hand and checks what AnimationSet and IKHandling do to an Animator: timed
 * and trigger-driven flags for the first, the final hand position for the second. Each fixture
 * builds its objects in code, and the tests then move bodies, targets or weights and step frames
 * before looking at the result.
 */
#include "ActorsFixture.h"
#include "Assets/Scripts/actors/AnimationSet.h"
#include "Assets/Scripts/actors/IKHandling.h"
#include "platform/animation/Animator.h"

namespace actors_test {
namespace {

class AnimationSetTest : public ActorsFixture {
 protected:
  // Builds the gate as a 3 by 2 by 1 trigger box. A test must call this first, as animator is null
  // until then.
  AnimationSet& barrier(const std::string& tag) {
    auto& gate = body("Gate", tag, {0, 0.5f, 0}, true, {3, 2, 1});
    animator = &gate.addComponent<engine::Animator>();
    auto& set = gate.addComponent<AnimationSet>();
    set.animator = animator;
    return set;
  }
  engine::Animator* animator = nullptr;
};

TEST_F(AnimationSetTest, GoBackIsFalseForTheFirstHalfPeriodThenFlipsEveryHalfPeriod) {
  barrier("Untagged");
  const struct {
    float at;
    // Samples lie 0.1 s either side of each multiple of 4 s, so the exact frame of a flip does not
    // matter. They must stay in ascending order because until() only steps forward.
    bool goBack;
  } timeline[] = {{0.1f, false}, {3.9f, false}, {4.1f, true}, {7.9f, true}, {8.1f, false}, {11.9f, false}, {12.1f, true}};
  for (const auto& point : timeline) {
    until(point.at);
    EXPECT_EQ(animator->getBool("goBack"), point.goBack) << "at " << point.at << " s";
  }
}

TEST_F(AnimationSetTest, HalfPeriodIsReadAgainAtEveryStep) {
  AnimationSet& set = barrier("Untagged");
  until(4.1f);
  ASSERT_TRUE(animator->getBool("goBack"));
  // The flips are then expected at 4 s, at 8 s from the old wait, and at 9 s from the new one.
  set.time = 1.0f;  // the step already waiting still takes 4 s
  until(7.9f);
  EXPECT_TRUE(animator->getBool("goBack"));
  until(8.1f);
  EXPECT_FALSE(animator->getBool("goBack"));
  until(9.1f);
  EXPECT_TRUE(animator->getBool("goBack"));
}

TEST_F(AnimationSetTest, PlayerLiftsAPoleAndLowersAPole2) {
  barrier("pole");
  auto& lowerer = body("Lowerer", "pole2", {20, 0.5f, 0}, true, {3, 2, 1});
  auto& lowererAnimator = lowerer.addComponent<engine::Animator>();
  lowerer.addComponent<AnimationSet>().animator = &lowererAnimator;
  // Starts raised, so that reading false at the end proves the trigger lowered it.
  lowererAnimator.setBool("goUp", true);
  auto& car = body("Car", "Player", {0, 0.5f, -10});
  // The car first spends two frames 10 units away, so its move into the gate counts as an entry.
  frames(2);
  car.transform().setPosition({0, 0.5f, 0});
  frames(2);
  EXPECT_TRUE(animator->getBool("goUp"));
  EXPECT_TRUE(engine::Log::shared().contains("Gate entered by Car"));
  car.transform().setPosition({20, 0.5f, 0});
  frames(2);
  EXPECT_FALSE(lowererAnimator.getBool("goUp"));
}

TEST_F(AnimationSetTest, OtherBodiesOnlyWriteTheLogLine) {
  barrier("pole");
  auto& cart = body("Cart", "Enemy", {0, 0.5f, -10});
  frames(2);
  cart.transform().setPosition({0, 0.5f, 0});
  frames(2);
  EXPECT_TRUE(engine::Log::shared().contains("Gate entered by Cart"));
  EXPECT_FALSE(animator->getBool("goUp"));
}

// A character whose right arm hangs down from the shoulder at (0.2, 1.4, 0):
// upper arm and forearm 0.3 m each, the hand at (0.2, 0.8, 0).
class IKHandlingTest : public ActorsFixture {
 protected:
  IKHandlingTest() {
    auto& character = object("Civilian");
    auto& shoulder = object("Shoulder", {0.2f, 1.4f, 0}, &character);
    // The elbow sits 0.02 forward of the line from shoulder to hand, which gives the arm a slight
    // bend of its own.
    auto& elbow = object("Elbow", {0.2f, 1.1f, 0.02f}, &shoulder);
    hand = &object("Hand", {0.2f, 0.8f, 0}, &elbow);
    animator = &character.addComponent<engine::Animator>();
    animator->ikPass = true;
    animator->rightUpperArm = "Shoulder";
    animator->rightLowerArm = "Shoulder/Elbow";
    animator->rightHand = "Shoulder/Elbow/Hand";
    ik = &character.addComponent<IKHandling>();
    // About 0.47 from the shoulder, within the arm's reach of roughly 0.6.
    ik->IKTarget = &object("BinLid", {0.5f, 1.2f, 0.3f});
  }
  engine::SceneObject* hand = nullptr;
  engine::Animator* animator = nullptr;
  IKHandling* ik = nullptr;
};

TEST_F(IKHandlingTest, HandReachesTheTargetAtFullWeight) {
  frames(1);
  // The fixture does not assign anim, so the component must have found the Animator itself.
  EXPECT_EQ(ik->anim, animator);
  EXPECT_LT(glm::distance(hand->transform().position(), engine::Vec3(0.5f, 1.2f, 0.3f)), 1e-3f);
  frames(5);  // bends do not pile up from frame to frame
  EXPECT_LT(glm::distance(hand->transform().position(), engine::Vec3(0.5f, 1.2f, 0.3f)), 1e-3f);
}

TEST_F(IKHandlingTest, HandGoesPartWayAtHalfWeightAndFollowsTheAnimationAtZero) {
  ik->IKWeight = 0.5f;
  frames(1);
  // This midpoint is (0.35, 1.0, 0.15).
  const engine::Vec3 halfWay = glm::mix(engine::Vec3(0.2f, 0.8f, 0), engine::Vec3(0.5f, 1.2f, 0.3f), 0.5f);
  EXPECT_LT(glm::distance(hand->transform().position(), halfWay), 1e-3f);
  ik->IKWeight = 0.0f;
  frames(1);
  EXPECT_LT(glm::distance(hand->transform().position(), engine::Vec3(0.2f, 0.8f, 0)), 1e-4f);
}

TEST_F(IKHandlingTest, TargetOutOfReachStretchesTheArmTowardsIt) {
  // The target is 2 units from the shoulder, so the hand should stop near (0.2, 1.4, 0.6).
  ik->IKTarget->transform().setPosition({0.2f, 1.4f, 2.0f});
  frames(1);
  const engine::Vec3 p = hand->transform().position();
  EXPECT_NEAR(glm::distance(p, engine::Vec3(0.2f, 1.4f, 0)), 0.6f, 0.01f);
  EXPECT_NEAR(p.x, 0.2f, 0.01f);
  EXPECT_NEAR(p.y, 1.4f, 0.01f);
}

// An arm hanging dead straight has no bend of its own: the elbow folds in
// the character's own forward plane, not sideways.
TEST_F(IKHandlingTest, StraightArmBendsItsElbowInTheForwardPlane) {
  hand->transform().parent()->setLocalPosition({0, -0.3f, 0});  // the elbow in line
  // About 0.46 from the shoulder, so the arm has to fold. Shoulder and target share x = 0.2, so
  // any sideways bend would show in the elbow's x.
  ik->IKTarget->transform().setPosition({0.2f, 1.1f, 0.35f});
  frames(1);
  EXPECT_LT(glm::distance(hand->transform().position(), engine::Vec3(0.2f, 1.1f, 0.35f)), 1e-3f);
  EXPECT_NEAR(hand->transform().parent()->position().x, 0.2f, 1e-3f);
}

}  // namespace
}  // namespace actors_test
