/*
 * Brings the player into Obstacles zones and checks what follows: the frozen vehicle, crash sound,
 * camera shake, blinking material and, after a delay, the failed or completed level. SetUp writes
 * a level holding two sliding obstacles, a cone, a parking spot and a non-player body, and loads
 * it before each scene test. Apart from one test that drives into the cone, the zones are called
 * directly, so that delays count from a known moment. An obstacle's failure falls due after 3 s
 * and the spot's completion after 4 s, so many checks sit just before and just after those marks.
 */
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "Assets/Scripts/gameplay/TouchReason.h"
#include "GamePlayFixture.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/effects/CameraJolt.h"
#include "platform/materials/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace gameplay_test {
namespace {

using nlohmann::json;

// Obstacles must stay the last component: SetUp reaches it through components.back() to set
// isAnimator and kind. The extra components therefore go in before it.
json trigger(const std::string& name, const std::string& tag, json position, json extra = json::array()) {
  json components = {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                     {{"type", "MeshRenderer"}, {"materials", {"own"}}}};
  for (auto& c : extra) components.push_back(c);
  components.push_back({{"type", "Obstacles"}, {"gpm", "Manager"}, {"materialToRender", "flash"}});
  return {{"name", name}, {"tag", tag}, {"position", std::move(position)}, {"components", components}};
}

// Slides along x, from -3 to 3 and back, every 4 s.
json slidingAnimator() {
  // Each key holds the time in seconds, then x, y and z.
  return {
      {"type", "Animator"},
      {"clips",
       {{{"name", "slide"},
         {"tracks",
          {{{"target", ""}, {"property", "position"}, {"keys", {{0, -3, 1, 20}, {2, 3, 1, 20}, {4, -3, 1, 20}}}}}}}}}};
}

// Level 1 of the small scene with a cone 6 m ahead of the start, a parking
// spot 12 m ahead, a sliding barrier further on and a non-player body.
class ObstaclesInALevel : public GamePlayFixture {
 protected:
  void SetUp() override {
    json scene = gamePlayScene();
    scene["materials"] = {{{"name", "own"}, {"colour", {0.9, 0.5, 0.1, 1}}},
                          {{"name", "flash"}, {"colour", {1, 0, 0, 1}}}};
    json sliding = trigger("Barrier", "obstacle", {-3, 1, 20}, {slidingAnimator()});
    sliding["components"].back()["isAnimator"] = true;
    sliding["components"].back()["kind"] = "barrier";
    // Same animation as the barrier, but with neither isAnimator nor kind set, which makes it the
    // counterpart for the freezing and fail reason tests.
    json stillSliding = trigger("Gate", "obstacle", {-3, 1, 30}, {slidingAnimator()});
    // Level 1 starts at x = 1, so a car driving along z meets the cone.
    json cone = trigger("Cone", "obstacle", {1, 0.55, 6});
    cone["components"].back()["kind"] = "cone";
    for (auto& o : scene["objects"]) {
      if (o["name"] == "MainCam") o["components"].push_back({{"type", "CameraJolt"}});
      if (o["name"] == "Canvas") {
        for (auto& panel : o["children"]) {
          if (panel["name"] == "FailPanel")
            panel["children"] = {{{"name", "Reason"}, {"components", {{{"type", "UiRect"}}, {{"type", "Text"}, {"text", TouchReason::kUnknown}}}}}};
        }
      }
      if (o["name"] == "Manager") {
        for (auto& c : o["components"]) {
          if (c["type"] == "GamePlayManager") c["failReasonText"] = "Canvas/FailPanel/Reason";
        }
      }
    }
    json level = levelFile(1);
    level["children"].push_back(cone);
    level["children"].push_back(trigger("Spot", "End", {1, 0.55, 12}));
    level["children"].push_back(sliding);
    level["children"].push_back(stillSliding);
    // Standing 40 m to the side, it enters no zone by itself; a test hands its collider over.
    level["children"].push_back(
        {{"name", "Traffic"}, {"tag", "Enemy"}, {"position", {40, 0, 0}}, {"components", {{{"type", "BoxCollider"}}}}});
    // Both files have to be written before the load below reads them, and the frame after it lets
    // the scene start before a test acts.
    writeLevel(1, level);
    writeScene("GamePlay", scene);
    ASSERT_TRUE(world().loadSceneNow("GamePlay"));
    frames(1);
  }

  Obstacles& zone(const std::string& name) { return *object("Level1/" + name).getComponent<Obstacles>(); }
  engine::Collider& playerCollider() { return *object("Player").getComponent<engine::BoxCollider>(); }
  engine::Rigidbody& playerBody() { return *object("Player").getComponent<engine::Rigidbody>(); }
  std::string materialOf(const std::string& name) {
    return object("Level1/" + name).getComponent<engine::MeshRenderer>()->material()->name;
  }
  int crashes() { return object("Sounds/Crash").getComponent<engine::AudioSource>()->playCount(); }
  std::string failReason() { return object("Canvas/FailPanel/Reason").getComponent<engine::Text>()->text; }
  engine::Vec3 cameraAt() { return object("MainCam").transform().position(); }
  // Skips the physics and reports the entry at once; the player itself stays where it is.
  void touch(const std::string& name) { zone(name).onTriggerEnter(playerCollider()); }
};

TEST_F(ObstaclesInALevel, DrivingIntoAnObstacleStopsTheVehicleAndFailsTheLevelThreeSecondsLater) {
  playerBody().setVelocity({0, 0, 5});
  float frozenAt = 0.0f;
  engine::Vec3 camera = cameraAt();  // where it stood before the frame of the touch
  // The frame limit ends the loop if the cone is never reached, and the assert after it then
  // fails. The camera position must be taken before each frame, because the shake may already have
  // begun when the freeze is seen.
  for (int i = 0; i < 150 && !playerBody().isKinematic(); ++i) {
    camera = cameraAt();
    frames(1);
  }
  ASSERT_TRUE(playerBody().isKinematic()) << "the vehicle never reached the cone";
  frozenAt = object("Player").transform().position().z;
  EXPECT_EQ(logged("Cone entered by Player"), 1u);
  EXPECT_EQ(logged("player triggered False"), 1u);
  EXPECT_EQ(crashes(), 1);

  // The camera shakes for a moment and comes back to rest where it was.
  float furthest = glm::length(cameraAt() - camera);
  for (int i = 0; i < 20; ++i) {
    frames(1);
    furthest = std::max(furthest, glm::length(cameraAt() - camera));
  }
  EXPECT_GT(furthest, 0.03f) << "no jolt";
  EXPECT_LT(glm::length(cameraAt() - camera), 1e-5f) << "the jolt is over after 0.3 s";

  // The 20 frames and these 2.5 s still end short of the 3 s delay; the 0.2 s that follow carry
  // the run past it.
  seconds(2.5f);
  EXPECT_EQ(logged("Game Over"), 0u);
  EXPECT_FLOAT_EQ(object("Player").transform().position().z, frozenAt) << "stopped where it was";
  seconds(0.2f);
  EXPECT_EQ(logged("Game Over"), 1u);
  EXPECT_TRUE(active("Canvas/FailPanel"));
  EXPECT_EQ(failReason(), "You touched a cone");
  EXPECT_TRUE(active("Canvas"));
  EXPECT_TRUE(playerBody().isKinematic()) << "frozen for the rest of the run";
}

// The fail panel names the obstacle of the end that takes effect.
struct ReasonCase {
  const char* name;
  std::vector<const char*> touches;  // half a second apart
  const char* reason;
};

void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.name; }

class FailPanelReason : public ObstaclesInALevel, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(FailPanelReason, NamesTheFirstObstacleTouched) {
  for (const char* obstacle : GetParam().touches) {
    touch(obstacle);
    seconds(0.5f);
  }
  // With two touches this ends at 4 s, beyond the second touch's own due time of 0.5 + 3 = 3.5 s,
  // so a single Game Over shows that the second one did not fail the level again.
  seconds(3.0f);
  EXPECT_EQ(logged("Game Over"), 1u);
  EXPECT_EQ(failReason(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, FailPanelReason,
    ::testing::Values(ReasonCase{"OneCone", {"Cone"}, "You touched a cone"},
                      ReasonCase{"ConeThenBarrier", {"Cone", "Barrier"}, "You touched a cone"},
                      ReasonCase{"BarrierThenCone", {"Barrier", "Cone"}, "You touched a barrier"},
                      ReasonCase{"AnObstacleOfNoKind", {"Gate"}, TouchReason::kUnknown}),
    [](const auto& info) { return std::string(info.param.name); });

// Kinds match by exact case, so "Cone" falls back although "cone" is known, and "ambulance" takes
// "an" instead of "a".
TEST(TouchReasonTest, NamesEachKindWithItsArticleAndFallsBackForTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"cone", "You touched a cone"},     {"wall", "You touched a wall"},
      {"car", "You touched a car"},       {"ambulance", "You touched an ambulance"},
      {"mine", "You touched a mine"},     {"person", "You touched a person"},
      {"", TouchReason::kUnknown},        {"Cone", TouchReason::kUnknown},
      {"spaceship", TouchReason::kUnknown},
  };
  for (const auto& [kind, reason] : cases) EXPECT_EQ(TouchReason::of(kind), reason) << "'" << kind << "'";
}

TEST_F(ObstaclesInALevel, ATouchedObstacleBlinksEveryHalfSecondUntilTheSceneEnds) {
  EXPECT_EQ(materialOf("Cone"), "own");
  touch("Cone");
  // Sampled in the middle of each half of the blink.
  const char* expected[] = {"flash", "own", "flash", "own", "flash", "own", "flash", "own"};
  seconds(0.25f);
  // Samples fall at 0.25, 0.75 and so on up to 3.75 s; the last two come after the failure at 3 s,
  // which must not stop the blinking.
  for (const char* material : expected) {
    EXPECT_EQ(materialOf("Cone"), material) << "at " << world().time().scaledSeconds << " s";
    seconds(0.5f);
  }
}

TEST_F(ObstaclesInALevel, ReachingTheSpotHandsOverToTheEndCameraAndCompletesFourSecondsLater) {
  touch("Spot");
  EXPECT_EQ(logged("player triggered"), 1u);
  EXPECT_TRUE(playerBody().isKinematic());
  EXPECT_TRUE(active("FinalCam"));
  EXPECT_FALSE(active("Canvas"));
  EXPECT_EQ(crashes(), 0);

  seconds(3.9f);
  EXPECT_EQ(logged("Level Complete"), 0u);
  EXPECT_FALSE(active("Canvas"));
  seconds(0.2f);
  EXPECT_EQ(logged("Level Complete"), 1u);
  EXPECT_TRUE(active("Canvas"));
  EXPECT_TRUE(active("Canvas/CompletePanel"));
  EXPECT_EQ(savedInt("unlockedLevels"), 2);
}

TEST_F(ObstaclesInALevel, AnObstacleTouchedWithinASecondOfParkingFailsTheLevelFirst) {
  touch("Spot");
  seconds(0.5f);
  touch("Barrier");
  seconds(3.1f);  // the failure falls due at 3.5 s, the completion at 4 s
  EXPECT_EQ(logged("Game Over"), 1u);
  // This reaches 4.6 s, past the 4 s at which the completion was due, so its absence means that
  // the failure kept it from taking effect.
  seconds(1.0f);
  EXPECT_EQ(logged("Level Complete"), 0u);
  EXPECT_TRUE(active("Canvas/FailPanel"));
  EXPECT_FALSE(active("Canvas/CompletePanel"));
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 1);
  EXPECT_EQ(savedInt("unlockedLevels"), 0);
}

// A pause holds every delay of the zones: the failure, the completion and the blink.
struct PauseCase {
  const char* zone;
  const char* endLine;
  // Counted from the touch, leaving out the time spent paused.
  float delaySeconds;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.zone; }

class PauseHoldsTheDelay : public ObstaclesInALevel, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseHoldsTheDelay, ForAsLongAsThePauseLasts) {
  touch(GetParam().zone);
  seconds(1.0f);
  gpm().pauseGame();
  // Only the cone case has a blink to hold; in the spot case the cone was not touched and keeps
  // its own material.
  const std::string materialWhenPaused = materialOf("Cone");
  seconds(10.0f);
  EXPECT_EQ(logged(GetParam().endLine), 0u);
  EXPECT_EQ(materialOf("Cone"), materialWhenPaused);
  gpm().resumeGame();
  // 1 s had passed before the pause, so for the cone this adds 1.9 s and stops at 2.9 s, just
  // short of 3 s; the next 0.2 s reach 3.1 s.
  seconds(GetParam().delaySeconds - 1.1f);
  EXPECT_EQ(logged(GetParam().endLine), 0u);
  seconds(0.2f);
  EXPECT_EQ(logged(GetParam().endLine), 1u);
}

INSTANTIATE_TEST_SUITE_P(Zones, PauseHoldsTheDelay,
                         ::testing::Values(PauseCase{"Cone", "Game Over", 3.0f},
                                           PauseCase{"Spot", "Level Complete", 4.0f}),
                         [](const auto& info) { return std::string(info.param.zone); });

TEST_F(ObstaclesInALevel, ATouchFreezesTheObstaclesAnimationOnlyWhenItIsMarkedAnimated) {
  seconds(1.0f);
  touch("Barrier");
  touch("Gate");
  EXPECT_EQ(logged("player triggered True"), 1u);
  EXPECT_EQ(logged("stop"), 1u);
  const engine::Vec3 barrierAt = object("Level1/Barrier").transform().position();
  const engine::Vec3 gateAt = object("Level1/Gate").transform().position();
  seconds(0.5f);
  EXPECT_EQ(object("Level1/Barrier").getComponent<engine::Animator>()->speed, 0.0f);
  EXPECT_FLOAT_EQ(object("Level1/Barrier").transform().position().x, barrierAt.x);
  // The keys move it 6 m in 2 s, 3 m/s on average, which leaves ample room above 0.5 m in half a
  // second.
  EXPECT_GT(std::abs(object("Level1/Gate").transform().position().x - gateAt.x), 0.5f) << "the gate moves on";
}

TEST_F(ObstaclesInALevel, OtherBodiesAreOnlyLogged) {
  engine::Collider& traffic = *object("Level1/Traffic").getComponent<engine::BoxCollider>();
  zone("Cone").onTriggerEnter(traffic);
  zone("Spot").onTriggerEnter(traffic);
  // Longer than both delays, so a failure or completion wrongly started would have shown by now.
  seconds(5.0f);
  EXPECT_EQ(logged("Cone entered by Traffic"), 1u);
  EXPECT_EQ(logged("Spot entered by Traffic"), 1u);
  EXPECT_EQ(engine::Log::shared().countPrefix("player triggered"), 0u);
  EXPECT_EQ(materialOf("Cone"), "own");
  EXPECT_FALSE(playerBody().isKinematic());
  EXPECT_EQ(logged("Game Over") + logged("Level Complete"), 0u);
}

TEST_F(ObstaclesInALevel, ASecondTouchRepeatsTheCrashButTheLevelFailsOnce) {
  touch("Cone");
  seconds(0.3f);
  touch("Cone");
  // At 4.3 s the failure of the second touch, due at 3.3 s, would also have been logged.
  seconds(4.0f);
  EXPECT_EQ(crashes(), 2);
  EXPECT_EQ(logged("Game Over"), 1u);
}

TEST_F(ObstaclesInALevel, APlayerWithoutARigidBodyIsReportedAndTheLevelStillFails) {
  auto& ghost = world().createObject("Ghost");
  // The tag alone makes this object count as the player, so the zone goes on to look for a rigid
  // body and finds none.
  ghost.setTag("Player");
  auto& collider = ghost.addComponent<engine::BoxCollider>();
  zone("Cone").onTriggerEnter(collider);
  EXPECT_EQ(engine::Log::shared().count("Obstacles: 'Ghost' has no rigid body to stop"), 1u);
  seconds(3.1f);
  EXPECT_EQ(logged("Game Over"), 1u);
}

}  // namespace
}  // namespace gameplay_test
