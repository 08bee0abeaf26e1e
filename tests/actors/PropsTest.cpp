/*
 * Puts prop components on small scenes, steps the world by hand and compares scale, active state,
 * pose or log lines with the timing or limit each component keeps. Times given to until() are
 * points on the world's scaled clock, so later calls carry on from earlier ones and paused frames
 * add nothing. Checks on blinking props sample a little after each expected switch, which keeps
 * frame rounding from deciding the result. Setup order matters: limits are set before the first
 * frame, and an orbit target is moved only after it.
 */
#include <cmath>
#include <ostream>
#include <vector>

#include "ActorsFixture.h"
#include "Assets/Scripts/props/BackLightsEffect.h"
#include "Assets/Scripts/props/ChainBreak.h"
#include "Assets/Scripts/props/DirectionArrowAnim.h"
#include "Assets/Scripts/props/MyLookAt.h"
#include "Assets/Scripts/props/MyTest.h"
#include "Assets/Scripts/props/RotateAround.h"
#include "Assets/Scripts/props/ScalingObject.h"
#include "platform/bodies/FixedJoint.h"
#include "platform/math/EulerAngles.h"
#include "platform/render/Light.h"

namespace actors_test {
namespace {

using ::testing::ElementsAre;

class ScalingObjectTest : public ActorsFixture {
 protected:
  // Runs no frame, so a test can still set maxSize on the result before the component first
  // updates.
  ScalingObject& marker(float minSize = 1.0f) {
    auto& scaler = object("Marker").addComponent<ScalingObject>();
    scaler.minSize = minSize;
    return scaler;
  }
  // Each multiple the scale comes to rest at, with the time it got there.
  struct Leg {
    float multiple;
    float atSeconds;
  };
  // currScale is the size being headed for and changes in one jump, while the transform follows
  // over many frames. A change of currScale therefore marks the end of a leg, and the transform's
  // scale at that moment is the size reached. Values are copied, not computed, so the exact
  // comparison is enough.
  std::vector<Leg> legsOver(ScalingObject& s, float seconds) {
    std::vector<Leg> legs;
    float last = s.currScale;
    for (float t = 0; t < seconds; t += kFrame) {
      world().step(kFrame);
      if (s.currScale != last) {
        legs.push_back({s.transform().localScale().x, static_cast<float>(world().time().scaledSeconds)});
        last = s.currScale;
      }
    }
    return legs;
  }
};

TEST_F(ScalingObjectTest, StartsAtThreeTimesThenPulsesBetweenOnceAndTwiceInLegsOfAbout0866Seconds) {
  ScalingObject& s = marker();
  frames(1);
  const auto legs = legsOver(s, 5.0f);
  // Stops the test here if too few legs were seen, since the loop below indexes five of them.
  ASSERT_GE(legs.size(), 5u);
  const float expected[] = {2, 1, 2, 1, 2};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(legs[i].multiple, expected[i], 1e-4f) << "leg " << i;
    // The first leg starts at 3 before recording began, so it has no earlier entry to time
    // against. The others should last 0.866 s, give or take the one frame by which a change can be
    // noticed late.
    if (i > 0) {
      EXPECT_NEAR(legs[i].atSeconds - legs[i - 1].atSeconds, std::sqrt(3.0f) / 2.0f, kFrame) << "leg " << i;
    }
  }
  // The pulse is applied to the transform only; the size it multiplies stays as it was.
  EXPECT_EQ(s.baseScale, engine::Vec3(1.0f));
}

TEST_F(ScalingObjectTest, MinimumOfTwoShrinksToTwiceAndStays) {
  ScalingObject& s = marker(2.0f);
  until(3.0f);
  EXPECT_NEAR(s.transform().localScale().x, 2.0f, 1e-4f);
  EXPECT_EQ(s.currScale, 2.0f);
}

TEST_F(ScalingObjectTest, GrowingFromOutsideTurnsTheMotionRoundButNeverPastTheMaximum) {
  ScalingObject& s = marker();
  s.maxSize = 4.0f;
  frames(10);  // shrinking from 3 towards 2
  const float before = s.transform().localScale().x;
  // Each call moves the target by one: from 2 to 3, then 4, and the third would give 5 but is held
  // at maxSize. The transform has not moved yet, so growth is checked only after more frames.
  s.ChangeSize(true);
  s.ChangeSize(true);
  s.ChangeSize(true);
  EXPECT_EQ(s.currScale, 4.0f);
  frames(5);
  EXPECT_GT(s.transform().localScale().x, before);
}

// The minimum is tested first and its result is not tested again: 3 - 1 = 2 becomes 5 although 5
// is above the maximum of 2. Only a value that passes the minimum meets the maximum, so 7 - 1 = 6
// becomes 2.
TEST_F(ScalingObjectTest, CrossedLimitsTakeTheMinimumBelowItAndTheMaximumOnlyAboveIt) {
  ScalingObject& s = marker(5.0f);
  s.maxSize = 2.0f;
  frames(1);
  struct Case {
    float from;
    bool bigger;
    float expected;
  };
  // From 3: 2 and 4 are both below the minimum. From 7: 8 is above the maximum, 6 is not below the minimum.
  for (const Case c : {Case{3, false, 5}, Case{3, true, 5}, Case{7, true, 2}, Case{7, false, 2}}) {
    // Setting the target directly keeps one case's result from carrying over into the next.
    s.currScale = c.from;
    s.ChangeSize(c.bigger);
    EXPECT_EQ(s.currScale, c.expected) << "from " << c.from << (c.bigger ? " bigger" : " smaller");
  }
}

class BlinkTest : public ActorsFixture {};

TEST_F(BlinkTest, LightGroupsTakeTurnsOfHalfASecondFromTheFirst) {
  auto& bar = object("LightBar");
  auto& effect = bar.addComponent<BackLightsEffect>();
  // The objects are kept rather than their lights, because the effect shows in whether the whole
  // object is active.
  std::vector<engine::SceneObject*> left, right;
  for (int i = 0; i < 2; ++i) {
    left.push_back(&object("Left" + std::to_string(i), {}, &bar));
    right.push_back(&object("Right" + std::to_string(i), {}, &bar));
    effect.firstLights.push_back(&left.back()->addComponent<engine::Light>());
    effect.secondLights.push_back(&right.back()->addComponent<engine::Light>());
  }
  auto& spare = object("Spare", {}, &bar);  // beyond the first group's length: untouched
  effect.secondLights.push_back(&spare.addComponent<engine::Light>());
  for (const float at : {0.1f, 0.6f, 1.1f, 1.6f, 2.1f}) {
    until(at);
    // One full cycle lasts a second: 1.6 s leaves 0.6, so the second group is lit, and 2.1 s
    // leaves 0.1, so the first is lit again.
    const bool firstLit = std::fmod(at, 1.0f) < 0.5f;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(left[i]->activeSelf(), firstLit) << "at " << at << " s";
      EXPECT_EQ(right[i]->activeSelf(), !firstLit) << "at " << at << " s";
    }
  }
  EXPECT_TRUE(spare.activeSelf());
}

TEST_F(BlinkTest, ArrowsLightInTurnForSevenTenthsOfASecondEach) {
  auto& arrows = object("Arrows").addComponent<DirectionArrowAnim>();
  for (int i = 0; i < 4; ++i) arrows.Arrows.push_back(&object("Arrow" + std::to_string(i)));
  // Collects the index of every active arrow, so one comparison proves both that the right arrow
  // is on and that its neighbours are off.
  auto lit = [&] {
    std::vector<int> on;
    for (int i = 0; i < 4; ++i)
      if (arrows.Arrows[i]->activeSelf()) on.push_back(i);
    return on;
  };
  // Switches fall at 0.7, 1.4, 2.1 and 2.8 s, and each sample comes 0.1 s later. Three arrows make
  // a round of 2.1 s, so arrow 0 is back at 2.2 s.
  const struct {
    float at;
    int arrow;
  } timeline[] = {{0.1f, 0}, {0.8f, 1}, {1.5f, 2}, {2.2f, 0}, {2.9f, 1}};
  for (const auto& point : timeline) {
    until(point.at);
    EXPECT_THAT(lit(), ElementsAre(point.arrow, 3)) << "at " << point.at << " s";  // the fourth is never touched
  }
}

TEST_F(BlinkTest, PauseHoldsTheCycle) {
  auto& arrows = object("Arrows").addComponent<DirectionArrowAnim>();
  for (int i = 0; i < 3; ++i) arrows.Arrows.push_back(&object("Arrow" + std::to_string(i)));
  until(0.5f);
  world().setTimeScale(0.0f);
  // The world is still stepped but its scaled clock stands at 0.5 s, short of the first switch at
  // 0.7 s. The run to 0.8 s then crosses that switch.
  frames(100);
  EXPECT_TRUE(arrows.Arrows[0]->activeSelf());
  world().setTimeScale(1.0f);
  until(0.8f);
  EXPECT_TRUE(arrows.Arrows[1]->activeSelf());
}

class FacingTest : public ActorsFixture {};

// 200 degrees a second clockwise seen from above, facing the centre
// all the way round; a full circle in 1.8 s.
TEST_F(FacingTest, OrbitTurnsTwoHundredDegreesASecondAroundWhereTheTargetWas) {
  auto& centre = object("Fountain", {5, 0, 5});
  auto& bird = object("Drone", {5, 2, 0});
  auto& orbit = bird.addComponent<RotateAround>();
  orbit.target = &centre;
  // The orbit takes its centre by the end of this frame; moving the fountain any earlier would
  // move the circle with it.
  frames(1);
  centre.transform().setPosition({50, 0, 50});  // the centre stays where it was
  const engine::Vec3 start{5, 2, 0};
  until(0.46f);  // 92 degrees: it turns from its first frame on
  const engine::Vec3 quarter = bird.transform().position();
  // Clockwise from above: from south of the centre to (just past) its west.
  const float a = glm::radians(92.0f);
  // The radius is 5 m, so 92 degrees gives x near 0.003 and z near 5.174, while the height of 2 m
  // is kept.
  EXPECT_NEAR(quarter.x, 5.0f - 5.0f * std::sin(a), 0.02f);
  EXPECT_NEAR(quarter.z, 5.0f - 5.0f * std::cos(a), 0.02f);
  EXPECT_NEAR(quarter.y, 2.0f, 1e-4f);
  const engine::Vec3 facing = bird.transform().forward();
  // The old centre lies 2 m below the drone, so its nose must dip. A level heading would give only
  // 5 / sqrt(29), about 0.93, and fail.
  EXPECT_GT(glm::dot(facing, glm::normalize(engine::Vec3(5, 0, 5) - quarter)), 0.999f);
  // 1.8 s at 200 degrees a second is 360 degrees, back to the start.
  until(1.8f);
  EXPECT_LT(glm::distance(bird.transform().position(), start), 0.05f);
}

TEST_F(FacingTest, LookAtKeepsFacingAMovingTargetAlsoWhilePaused) {
  auto& car = object("Car", {0, 0, 10});
  auto& sign = object("Sign", {0, 2, 0});
  sign.addComponent<MyLookAt>().target = &car;
  frames(1);
  world().setTimeScale(0.0f);
  car.transform().setPosition({10, 0, 0});
  frames(1);
  // The car went from ahead of the sign to its side and sits 2 m lower, so passing needs a real
  // turn during the paused frame.
  EXPECT_GT(glm::dot(sign.transform().forward(), glm::normalize(engine::Vec3(10, -2, 0))), 0.999f);
}

class ChainAndScreenTest : public ActorsFixture {};

// Two weights hang on chains from one beam; each chain that gives way
// fails the level again and logs its own line.
TEST_F(ChainAndScreenTest, EveryBrokenChainRaisesTheFailFlagAndLogsItsForce) {
  auto& beam = body("Beam", "Untagged", {0, 6, 0});
  auto* beamBody = beam.getComponent<engine::Rigidbody>();
  auto& barrier = object("ChainedBarrier", {0, 5, 0});
  barrier.addComponent<engine::Rigidbody>().massKg = 40.0f;
  barrier.addComponent<engine::BoxCollider>();
  // Either chain alone could carry the weight of 40 kg x 9.81, about 392 N, so nothing breaks
  // until the beam jumps 3 m.
  for (const float strength : {1000.0f, 3000.0f}) {
    auto& chain = barrier.addComponent<engine::FixedJoint>();
    chain.connectedBody = beamBody;
    chain.breakForce = strength;
  }
  barrier.addComponent<ChainBreak>();
  frames(2);
  ASSERT_EQ(engine::Log::shared().countPrefix("chain broke: "), 0u);  // together they hold the 392 N
  beam.transform().setPosition({0, 9, 0});  // a jolt upwards
  frames(30);
  EXPECT_EQ(engine::Log::shared().countPrefix("chain broke: "), 2u);
  EXPECT_TRUE(GameConstants::of(world()).isLevelFail);
  for (const engine::LogLine& logged : engine::Log::shared().lines()) {
    const std::string& line = logged.text;
    if (line.rfind("chain broke: ", 0) != 0) continue;
    // The prefix is 13 characters long, and the rest must be a plain number without sign, unit or
    // exponent. An empty rest would pass the character check, but std::stof throws on it and the
    // test still fails.
    const std::string force = line.substr(13);
    EXPECT_EQ(force.find_first_not_of("0123456789."), std::string::npos) << line;
    // 1000 N is the weaker chain's limit, so no chain can break at less.
    EXPECT_GT(std::stof(force), 1000.0f) << line;
  }
}

TEST_F(ChainAndScreenTest, ScreenLogsWhenShownAndHidden) {
  auto& screen = object("Screen");
  screen.addComponent<MyTest>();
  screen.setActive(false);
  screen.setActive(true);
  // Adding the component to an active object logs the first line and switching the object back on
  // the second. No frame is stepped, so the logging happens within those calls.
  EXPECT_EQ(engine::Log::shared().count("Screen Enabled"), 2u);
  EXPECT_EQ(engine::Log::shared().count("Screen Disabled"), 1u);
}

}  // namespace
}  // namespace actors_test
