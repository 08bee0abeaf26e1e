/*
 * Builds small scenes around a car and checks the distances its sensors read ahead and behind,
 * then the warnings such distances give. Each scene case becomes JSON, is read and adopted into a
 * fresh world and stepped once before ObstacleDistances measures from the car's box; an empty
 * optional means that side should find nothing. A second test moves the car along a bollard to see
 * that the reading holds still. The warning cases need no scene: they feed distances straight to
 * SensorWarning and check band and beep interval.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Assets/Scripts/hud/ObstacleDistances.h"
#include "Assets/Scripts/hud/SensorWarning.h"
#include "platform/bodies/Collider.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

using nlohmann::json;

// A box placed in the test scene: where, how big, solid or a trigger, and its tag.
struct Piece {
  // The centre of the box, so the gap to the car is the offset from its face less half the size:
  // kFace + 0.3 + kHalfBollard leaves 0.3 m.
  engine::Vec3 position;
  engine::Vec3 size;
  // These defaults describe an obstacle zone; solid pieces are given false and an empty tag, and
  // the sensors are expected to see both kinds.
  bool trigger = true;
  std::string tag = "obstacle";
};

// The car stands at the origin facing +z (or turned by `yaw`): its body box
// is 1.7 m wide and 3.8 m long, its floor 0.2 m and its roof 1.4 m above
// the ground, so its front face is at z = 1.9 and its back face at z = -1.9.
struct SensorCase {
  std::string name;
  std::vector<Piece> pieces;
  std::optional<float> front;
  std::optional<float> rear;
  float yaw = 0.0f;
  friend void PrintTo(const SensorCase& c, std::ostream* os) { *os << c.name; }
};

const engine::Vec3 kBollard{0.2f, 1.0f, 0.2f};
constexpr float kFace = 1.9f;
constexpr float kHalfBollard = 0.1f;

json box(const std::string& name, const Piece& p) {
  return {{"name", name},
          {"tag", p.tag},
          {"position", {p.position.x, p.position.y, p.position.z}},
          {"components", {{{"type", "BoxCollider"}, {"isTrigger", p.trigger}, {"size", {p.size.x, p.size.y, p.size.z}}}}}};
}

class ObstacleDistancesTest : public ::testing::TestWithParam<SensorCase> {
 protected:
  void build(const SensorCase& c) {
    // The log is shared by the whole process, and the test later requires an error count of zero,
    // so lines from earlier tests must go first.
    engine::Log::shared().clear();
    json objects = json::array();
    objects.push_back(box("Ground", {{0, -0.5f, 0}, {200, 1, 200}, false, ""}));
    // The box centre stands at 0.5 + 0.3 = 0.8 m, so with a height of 1.2 m it reaches from 0.2 to
    // 1.4 m.
    objects.push_back({{"name", "Player"},
                       {"tag", "Player"},
                       {"position", {0, 0.5f, 0}},
                       {"rotation", {0, c.yaw, 0}},
                       {"components",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}},
                         {{"type", "BoxCollider"}, {"size", {1.7f, 1.2f, 3.8f}}, {"center", {0, 0.3f, 0}}}}}});
    for (std::size_t i = 0; i < c.pieces.size(); ++i) objects.push_back(box("Piece" + std::to_string(i), c.pieces[i]));
    auto result = engine::SceneReader(world).readJson(json{{"objects", objects}}, "sensor test");
    ASSERT_TRUE(result.ok) << result.error;
    world.adopt(std::move(result.objects));
    world.step(0.02f);
  }
  engine::BoxCollider& carBox() { return *world.find("Player")->getComponent<engine::BoxCollider>(); }

  engine::World world;
};

// Returns void because ASSERT_EQ leaves the function on failure; that stops *got from being read
// when a distance was wanted but none was found.
void expectDistance(std::optional<float> got, std::optional<float> want, const char* side) {
  ASSERT_EQ(got.has_value(), want.has_value()) << side << (got ? " found " + std::to_string(*got) : " found nothing");
  if (want) {
    EXPECT_NEAR(*got, *want, 0.03f) << side;
  }
}

TEST_P(ObstacleDistancesTest, MeasuresTheNearestObstacleAheadAndBehind) {
  const SensorCase& c = GetParam();
  build(c);
  const ObstacleDistances::Reading reading = ObstacleDistances::measure(carBox(), 2.5f);
  expectDistance(reading.front, c.front, "front");
  expectDistance(reading.rear, c.rear, "rear");
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// The diagonal case is 0.3 m off sideways and 0.3 m ahead, giving sqrt(0.09 + 0.09), about 0.42.
// Height decides too: a stone whose top is at 0.15 m passes under the 0.2 m floor and is left out,
// while one reaching exactly 0.2 m counts. A bollard centred on the face overlaps the car by 0.1 m
// and reads 0, not a negative depth. At yaw 90 the car faces +x, so +z lies on its side, and a
// bollard beside its middle counts for both ends.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ObstacleDistancesTest,
    ::testing::Values(
        SensorCase{"NothingButTheGround", {}, std::nullopt, std::nullopt},
        SensorCase{"BollardAhead", {{{0, 0.5f, kFace + 0.3f + kHalfBollard}, kBollard}}, 0.3f, std::nullopt},
        SensorCase{"BollardBehind", {{{0.5f, 0.5f, -kFace - 1.0f - kHalfBollard}, kBollard}}, std::nullopt, 1.0f},
        SensorCase{"SolidWallAhead", {{{0, 1, kFace + 1.2f + 0.25f}, {6, 2, 0.5f}, false, ""}}, 1.2f, std::nullopt},
        SensorCase{"OutOfRange", {{{0, 0.5f, kFace + 2.7f + kHalfBollard}, kBollard}}, std::nullopt, std::nullopt},
        SensorCase{"NearestOfTwo",
                   {{{0, 0.5f, kFace + 1.4f + kHalfBollard}, kBollard}, {{-0.6f, 0.5f, kFace + 0.7f + kHalfBollard}, kBollard}},
                   0.7f, std::nullopt},
        SensorCase{"EachSideItsOwn",
                   {{{0, 0.5f, kFace + 0.6f + kHalfBollard}, kBollard}, {{0, 1, -kFace - 0.2f - 0.25f}, {6, 2, 0.5f}, false, ""}},
                   0.6f, 0.2f},
        SensorCase{"FrontCornerDiagonally", {{{0.85f + 0.3f + kHalfBollard, 0.5f, kFace + 0.3f + kHalfBollard}, kBollard}},
                   0.42f, std::nullopt},
        SensorCase{"TouchingIsNoDistance", {{{0, 0.5f, kFace}, kBollard}}, 0.0f, std::nullopt},
        // What the sensors leave out.
        SensorCase{"TheParkingSpot", {{{0, 0.5f, kFace + 0.5f}, {2, 1, 1}, true, "End"}}, std::nullopt, std::nullopt},
        SensorCase{"ACheckpoint", {{{0, 0.5f, -kFace - 0.5f}, {2, 1, 1}, true, "Start"}}, std::nullopt, std::nullopt},
        SensorCase{"AKerbStrip", {{{0, 0.5f, kFace + 0.3f}, {4, 1, 0.3f}, true, "kerb"}}, std::nullopt, std::nullopt},
        SensorCase{"ALowStoneUnderTheFloor", {{{0, 0.075f, kFace + 0.3f}, {4, 0.15f, 0.3f}, false, ""}}, std::nullopt, std::nullopt},
        SensorCase{"AStoneUpToTheFloor", {{{0, 0.1f, kFace + 0.3f}, {4, 0.2f, 0.3f}, false, ""}}, 0.15f, std::nullopt},
        SensorCase{"ABeamOverTheRoof", {{{0, 2.0f, kFace + 0.3f}, {4, 0.5f, 0.3f}, false, ""}}, std::nullopt, std::nullopt},
        // Beside the car: the half it is beside.
        SensorCase{"AWallAlongsideTheWholeCar", {{{0.85f + 0.3f + 0.25f, 1, 0}, {0.5f, 2, 6}, false, ""}}, 0.3f, 0.3f},
        SensorCase{"ACarCornerBesideTheFrontDoor", {{{-0.85f - 0.2f - 0.5f, 0.5f, 1.5f}, {1, 1, 1}}}, 0.2f, std::nullopt},
        SensorCase{"ABollardBesideTheRearWheel", {{{0.85f + 0.6f + kHalfBollard, 0.5f, -1.2f}, kBollard}}, std::nullopt, 0.6f},
        // The car's own frame, not the world's, says what is ahead.
        SensorCase{"TurnedRightTheBollardOnPlusXIsAhead", {{{kFace + 0.5f + kHalfBollard, 0.5f, 0}, kBollard}}, 0.5f,
                   std::nullopt, 90.0f},
        SensorCase{"TurnedRightTheBollardOnPlusZIsBesideTheMiddle", {{{0, 0.5f, 0.85f + 0.5f + kHalfBollard}, kBollard}},
                   0.5f, 0.5f, 90.0f},
        SensorCase{"TurnedRightTheBollardOnMinusXIsBehind", {{{-kFace - 0.5f - kHalfBollard, 0.5f, 0}, kBollard}}, std::nullopt,
                   0.5f, 90.0f}),
    [](const auto& info) { return info.param.name; });

// Between parallel faces Bullet's nearest point may fall anywhere the faces
// share; the reading must not jump as the car creeps past a bollard.
TEST_F(ObstacleDistancesTest, StaysSteadyAsTheCarCreepsPastABollardAlongside) {
  build({"Creep", {{{0.85f + 0.5f + kHalfBollard, 0.5f, 0.0f}, kBollard}}, std::nullopt, std::nullopt});
  engine::SceneObject& car = *world.find("Player");
  // The car's middle stays within 1.5 m of the bollard, less than its 1.9 m half length, so the
  // bollard is alongside throughout.
  for (float z = -1.5f; z <= 1.5f; z += 0.05f) {
    car.transform().setPosition({0.0f, 0.5f, z});
    world.step(0.02f);
    const ObstacleDistances::Reading reading = ObstacleDistances::measure(carBox(), 2.5f);
    // Before it reaches the bollard's z the car has it beside its front half, past it beside its
    // rear half. Near z = 0 the 0.2 m bollard spans both, so either side may be taken.
    const std::optional<float> beside = z < 0.0f ? reading.front : reading.rear;
    ASSERT_TRUE(beside.has_value()) << "car at z = " << z;
    EXPECT_NEAR(*beside, 0.5f, 0.03f) << "car at z = " << z;
  }
}

// A distance and the warning it gives: the colour band, and the gap between
// beeps (none: silent).
struct WarningCase {
  std::string name;
  std::optional<float> distance;
  SensorWarning::Band band;
  std::optional<float> beepInterval;
  friend void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }
};

class SensorWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(SensorWarningTest, BandAndBeepInterval) {
  const WarningCase& c = GetParam();
  EXPECT_EQ(SensorWarning::band(c.distance), c.band);
  const std::optional<float> interval = SensorWarning::beepInterval(c.distance);
  ASSERT_EQ(interval.has_value(), c.beepInterval.has_value());
  if (interval) {
    EXPECT_NEAR(*interval, *c.beepInterval, 1e-4f);
  }
}

// The expected interval is 0.4 s per metre, 1.5 m giving 0.6 s and 0.9 m giving 0.36 s, but not
// under 0.12 s, which 0.3 m reaches and 0 m keeps. Above 1.5 m the band is green and silent; 1.5 m
// itself is already yellow and beeps. The change to red falls between 0.41 and 0.39 m and does not
// disturb the interval.
INSTANTIATE_TEST_SUITE_P(Distances, SensorWarningTest,
                         ::testing::Values(WarningCase{"NothingInRange", std::nullopt, SensorWarning::kClear, std::nullopt},
                                           WarningCase{"TwoMetres", 2.0f, SensorWarning::kGreen, std::nullopt},
                                           WarningCase{"JustOverOneAndAHalf", 1.51f, SensorWarning::kGreen, std::nullopt},
                                           WarningCase{"OneAndAHalf", 1.5f, SensorWarning::kYellow, 0.6f},
                                           WarningCase{"HalfWayIn", 0.9f, SensorWarning::kYellow, 0.36f},
                                           WarningCase{"JustOverFortyCentimetres", 0.41f, SensorWarning::kYellow, 0.164f},
                                           WarningCase{"JustUnderFortyCentimetres", 0.39f, SensorWarning::kRed, 0.156f},
                                           WarningCase{"ThirtyCentimetresRunsTogether", 0.3f, SensorWarning::kRed, 0.12f},
                                           WarningCase{"Touching", 0.0f, SensorWarning::kRed, 0.12f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
