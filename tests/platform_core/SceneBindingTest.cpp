/*
 * Checks calls that scene data binds to components by object, type and method name. One suite
 * plays animation clips whose timed events call a Recorder; the other lets a trigger zone switch
 * on a rig and ping it. Both load JSON scenes held as text, with a placeholder filled in for each
 * test, and then read the calls from the recorder's timeline.
 */
#include "EngineFixture.h"
#include "platform/animation/Animator.h"
#include "platform/bindings/TriggerBinding.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"

using ::testing::ElementsAre;

namespace {

// `scene` with its one `placeholder` replaced by `value`.
std::string withFlag(std::string scene, const std::string& placeholder, bool value) {
  // The placeholder stands unquoted in the scene, so the result is a JSON boolean. It must occur
  // in the text: if find fails, replace throws std::out_of_range.
  scene.replace(scene.find(placeholder), placeholder.size(), value ? "true" : "false");
  return scene;
}

// An animator on "Rig" whose looping 2 s clip calls the recorder on
// "Target": ping at 0 s and pong at 1.5 s of every pass. A second clip,
// played while "other" is true, has no events.
constexpr const char* kEventScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "Recorder"}]},
  {"name": "Rig", "components": [{"type": "Animator", "parameters": {"other": false}, "clips": [
    {"name": "idle", "when": {"other": true}, "tracks": [
      {"property": "position", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]]}]},
    {"name": "shot", "loop": LOOP, "tracks": [
      {"property": "position", "keys": [[0, 0, 0, 0], [2, 0, 0, 8]]}],
     "events": [{"time": 1.5, "target": "Target:Recorder", "method": "pong"},
                {"time": 0, "target": "Target:Recorder", "method": "ping"}]}]}]}]})";

class AnimationEventTest : public EngineFixture {
 protected:
  void load(bool loop) {
    writeScene("Shot", withFlag(kEventScene, "LOOP", loop));
    ASSERT_TRUE(world().loadSceneNow("Shot"));
  }
  engine::Animator& animator() { return *world().find("Rig")->getComponent<engine::Animator>(); }
  // The prefix matches ping and pong alone, since no other callback the recorder writes begins
  // with "p".
  std::vector<std::string> calls() { return linesOf("Target:p"); }
};

TEST_F(AnimationEventTest, ALoopingClipCallsItsEventsOnEveryPassInTimeOrder) {
  load(true);
  world().advance(1.4f, 0.1f);
  EXPECT_THAT(calls(), ElementsAre("Target:ping"));
  world().advance(0.2f, 0.1f);
  EXPECT_THAT(calls(), ElementsAre("Target:ping", "Target:pong"));
  // This brings the clip to 4.2 s: ping at 2, pong at 3.5 and ping at 4, the start of the third
  // pass.
  world().advance(2.6f, 0.1f);
  EXPECT_THAT(calls(), ElementsAre("Target:ping", "Target:pong", "Target:ping", "Target:pong", "Target:ping"));
}

TEST_F(AnimationEventTest, AFrameSpanningSeveralPassesCallsEachPassesEvents) {
  load(true);
  world().step(kFrame);
  // The first step enters the clip and calls ping. This one frame then crosses 1.5, 2, 3.5 and 4
  // s, which adds four calls.
  world().step(4.0f);
  EXPECT_EQ(calls().size(), 5u) << "ping at entry, then pong and ping for each of the two passes";
}

TEST_F(AnimationEventTest, AClipThatDoesNotLoopCallsEachEventOnce) {
  load(false);
  world().advance(10.0f, 0.1f);
  EXPECT_THAT(calls(), ElementsAre("Target:ping", "Target:pong"));
}

TEST_F(AnimationEventTest, EventsWaitWhileTheTimeOrThePlaybackIsHeld) {
  load(false);
  world().advance(1.0f, 0.1f);
  world().setTimeScale(0.0f);
  world().advance(5.0f, 0.1f);
  // The speed goes to zero before the time scale returns, so the clip stays at 1.0 s through both
  // holds. The last 0.6 s then takes it past pong at 1.5.
  animator().speed = 0.0f;
  world().setTimeScale(1.0f);
  world().advance(5.0f, 0.1f);
  EXPECT_THAT(calls(), ElementsAre("Target:ping"));
  animator().speed = 1.0f;
  world().advance(0.6f, 0.1f);
  EXPECT_THAT(calls(), ElementsAre("Target:ping", "Target:pong"));
}

TEST_F(AnimationEventTest, ReenteringTheClipPlaysItFromTheStartAgain) {
  load(false);
  world().advance(2.0f, 0.1f);
  // The idle clip takes over while the flag is true. When it clears, "shot" begins again at 0 s,
  // so ping is called a second time.
  animator().setBool("other", true);
  world().advance(1.0f, 0.1f);
  animator().setBool("other", false);
  world().advance(2.0f, 0.1f);
  EXPECT_THAT(calls(), ElementsAre("Target:ping", "Target:pong", "Target:ping", "Target:pong"));
}

TEST_F(AnimationEventTest, AnEventNamingAMethodTheTargetLacksIsRefusedWithTheFile) {
  std::string scene = withFlag(kEventScene, "LOOP", true);
  // Six is the length of "pong" with its quotes, which keeps the match to the whole method name.
  scene.replace(scene.find("\"pong\""), 6, "\"peng\"");
  writeScene("Broken", scene);
  EXPECT_FALSE(world().loadSceneNow("Broken"));
  // The refusal is one log line that holds the scene, the place in it and the reason together.
  ASSERT_EQ(engine::Log::shared().lines().size(), 1u);
  const std::string line = engine::Log::shared().lines()[0].text;
  EXPECT_NE(line.find("Broken"), std::string::npos) << line;
  EXPECT_NE(line.find("object 'Rig', component 'Animator', field 'clips'"), std::string::npos) << line;
  EXPECT_NE(line.find("no method 'peng' on Recorder"), std::string::npos) << line;
}

// A zone that, entered by the player, shows a hidden rig and pings the
// recorder; and two bodies to enter it with.
constexpr const char* kZoneScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "Recorder"}]},
  {"name": "Rig", "active": false, "components": [{"type": "ActiveSwitch"}]},
  {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true},
    {"type": "TriggerBinding", "otherTag": "Player", "once": ONCE, "onEnter": [
      {"target": "Rig:ActiveSwitch", "method": "activate"},
      {"target": "Target:Recorder", "method": "ping"}]}]},
  {"name": "Car", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Truck", "tag": "Enemy", "position": [40, 0, 0], "components": [{"type": "BoxCollider"}]}]})";

class TriggerBindingTest : public EngineFixture {
 protected:
  void load(bool once) {
    writeScene("Zone", withFlag(kZoneScene, "ONCE", once));
    ASSERT_TRUE(world().loadSceneNow("Zone"));
    world().step(kFrame);
  }
  // Calls the binding's handler directly, so these tests need no movement: the car and the truck
  // stay at 20 and 40, away from the zone.
  void enter(const std::string& body) {
    world().find("Zone")->getComponent<engine::TriggerBinding>()->onTriggerEnter(
        *world().find(body)->getComponent<engine::BoxCollider>());
  }
};

TEST_F(TriggerBindingTest, OnlyABodyWithTheTagRunsTheBindingsAndOnlyOnce) {
  load(true);
  // The truck has the wrong tag and does not use up the single run, so the car still sets the zone
  // off afterwards.
  enter("Truck");
  EXPECT_FALSE(world().find("Rig")->activeSelf());
  EXPECT_TRUE(linesOf("Target:ping").empty());
  enter("Car");
  EXPECT_TRUE(world().find("Rig")->activeSelf());
  // The rig is switched off by hand so that a second run of the bindings would show as it coming
  // back on.
  world().find("Rig")->setActive(false);
  enter("Car");
  EXPECT_FALSE(world().find("Rig")->activeSelf());
  EXPECT_EQ(linesOf("Target:ping").size(), 1u);
}

TEST_F(TriggerBindingTest, ARepeatingZoneRunsOnEveryEntry) {
  load(false);
  enter("Car");
  enter("Car");
  EXPECT_EQ(linesOf("Target:ping").size(), 2u);
}

TEST_F(TriggerBindingTest, ABodyDrivenIntoTheZoneByPhysicsSetsItOff) {
  load(true);
  auto* car = world().find("Car");
  // The scene has no ground, so gravity is turned off to keep the car level with the zone.
  car->addComponent<engine::Rigidbody>().useGravity = false;
  world().step(kFrame);
  // At 20 units a second the car covers the 20 units to the zone's centre in about 1 s, within the
  // 1.5 s that follow.
  car->getComponent<engine::Rigidbody>()->setVelocity({-20, 0, 0});
  world().advance(1.5f, kFrame);
  EXPECT_TRUE(world().find("Rig")->activeSelf());
  EXPECT_EQ(linesOf("Target:ping").size(), 1u);
}

}  // namespace
