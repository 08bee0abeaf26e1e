/*
 * Generates the surroundings of a lot as JSON objects and checks them by geometry, without loading
 * a scene. Helpers turn an object into a position, a footprint seen from above and a solid-or-not
 * answer; the tests use these to see that the lot stays clear, that kerb triggers ring it and that
 * buildings close the view. The remaining tests cover the lot's size, the lamps by day and night,
 * and that equal inputs give equal output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "Assets/Scripts/scenery/SurroundLayout.h"

namespace {

// Bounds grow from empty by including points, so two opposite corners are enough.
LotBounds pieces(engine::Vec2 min, engine::Vec2 max) {
  LotBounds b;
  b.include(min);
  b.include(max);
  return b;
}

engine::Vec3 positionOf(const nlohmann::json& o) {
  return {o["position"][0].get<float>(), o["position"][1].get<float>(), o["position"][2].get<float>()};
}

// Solid means having at least one BoxCollider that is not a trigger. A collider without the
// isTrigger key counts as solid, and an object without components does not.
bool isSolid(const nlohmann::json& o) {
  if (!o.contains("components")) return false;
  for (const auto& c : o["components"]) {
    if (c["type"] == "BoxCollider" && !c.value("isTrigger", false)) return true;
  }
  return false;
}

// Half the object's footprint along x and z: a box is unit sized before its
// scale, a model is its own size times the scale, turned by its yaw.
engine::Vec2 halfFootprint(const nlohmann::json& o) {
  // Without a scale the object counts as a single point at its position.
  if (!o.contains("scale")) return engine::Vec2(0.0f);
  const engine::Vec3 scale{o["scale"][0].get<float>(), o["scale"][1].get<float>(), o["scale"][2].get<float>()};
  engine::Vec3 size{1.0f};
  // The model is looked for in the first component only. If there is none, the unit size stays,
  // which is right for a box.
  const std::string model = o["components"][0].value("model", "");
  // Written out here because the curb is not among the building models; it has to match the
  // model's real size.
  if (model == "Models/props/curb") size = {1.0f, 0.15f, 0.3f};
  for (const BuildingModel& b : SurroundLayout::buildingModels()) {
    if (model == b.model) size = b.sizeMetres;
  }
  engine::Vec2 half{size.x * scale.x * 0.5f, size.z * scale.z * 0.5f};
  const float yaw = o.contains("rotation") ? o["rotation"][1].get<float>() : 0.0f;
  // The yaw is rounded to quarter turns, and an odd number of them swaps the sides: 90 and 270
  // swap, 0 and 180 do not. A negative turn works too, as -1 % 2 is -1 and not zero.
  if (std::lround(yaw / 90.0f) % 2 != 0) std::swap(half.x, half.y);
  return half;
}

// Footprint y and lot y both run along the world's z. The 1 cm tolerance lets an object touch the
// lot's edge without counting as standing on it.
bool overlapsLot(const nlohmann::json& o, const LotBounds& lot) {
  const engine::Vec3 p = positionOf(o);
  const engine::Vec2 h = halfFootprint(o);
  return p.x + h.x > lot.min.x + 0.01f && p.x - h.x < lot.max.x - 0.01f && p.z + h.y > lot.min.y + 0.01f &&
         p.z - h.y < lot.max.y - 0.01f;
}

// A lot like the long levels': 20 m wide, 70 m deep.
const LotBounds kLongLevel = pieces({-4.0f, 0.0f}, {16.0f, 70.0f});

TEST(SurroundLayoutTest, TheLotLeavesTheMarginRoundThePiecesAndIsNeverSmallerThanTheMinimum) {
  const SurroundStyle style;
  const SurroundLayout layout(kLongLevel, style, 7);
  EXPECT_FLOAT_EQ(layout.lot().min.x, -4.0f - style.marginMetres);
  EXPECT_FLOAT_EQ(layout.lot().max.y, 70.0f + style.marginMetres);

  const SurroundLayout tiny(pieces({-1.0f, 0.0f}, {1.0f, 4.0f}), style, 7);
  // The pieces measure only 2 by 4 m, so both sides are raised to the minimum. The centre must
  // stay at (0 + 4) / 2 = 2, so the lot grows equally both ways.
  EXPECT_FLOAT_EQ(tiny.lot().size().x, style.minimumSideMetres);
  EXPECT_FLOAT_EQ(tiny.lot().size().y, style.minimumSideMetres);
  EXPECT_FLOAT_EQ(tiny.lot().centre().y, 2.0f) << "grown round the pieces' centre";

  // With no pieces at all, the lot must still be centred on x = 0 and have something built round
  // it.
  const SurroundLayout nothing(LotBounds{}, style, 7);
  EXPECT_FLOAT_EQ(nothing.lot().centre().x, 0.0f);
  EXPECT_FALSE(nothing.objects(false).empty());
}

TEST(SurroundLayoutTest, NothingButTheAsphaltStandsOnTheLotTheCarDrivesOn) {
  const SurroundLayout layout(kLongLevel, {}, 31);
  int solids = 0;
  // The night version is used, so that whatever the lamps add is checked as well.
  for (const auto& o : layout.objects(true)) {
    const std::string name = o["name"];
    if (name == "Asphalt") continue;
    if (isSolid(o)) ++solids;
    // Lamp heads reach over the lot, high above any car.
    if (positionOf(o).y > 3.0f) continue;
    EXPECT_FALSE(overlapsLot(o, layout.lot())) << name << " stands on the lot";
  }
  // Without this count the loop above would also pass for an empty list.
  EXPECT_GT(solids, 8) << "buildings block the way off the lot";
}

// A car mounting the kerb anywhere round the lot enters one of its triggers.
TEST(SurroundLayoutTest, KerbTriggersRingTheLotOutsideIt) {
  const SurroundLayout layout(kLongLevel, {}, 3);
  const LotBounds& lot = layout.lot();
  bool sides[4] = {false, false, false, false};  // near, far, left, right
  for (const auto& o : layout.objects(false)) {
    if (o.value("tag", "") != "kerb") continue;
    // The collider is expected to be the first component of a kerb object.
    ASSERT_TRUE(o["components"][0].value("isTrigger", false)) << o["name"];
    EXPECT_FALSE(overlapsLot(o, lot)) << o["name"] << " reaches onto the lot";
    const engine::Vec3 p = positionOf(o);
    const engine::Vec2 h = halfFootprint(o);
    // For a box standing on the ground, twice the height of its centre is the height of its top.
    EXPECT_GE(p.y * 2.0f, 0.8f) << o["name"] << " is as high as a car's body";
    // A strip counts for a side only if it alone runs the full length, so no gap can hide between
    // two shorter ones or at a corner.
    const bool spansX = p.x - h.x <= lot.min.x && p.x + h.x >= lot.max.x;
    const bool spansZ = p.z - h.y <= lot.min.y && p.z + h.y >= lot.max.y;
    // The strip's inner edge must meet the lot's edge to within 1 cm. The next three lines do the
    // same for the far, left and right sides.
    if (spansX && std::abs(p.z + h.y - lot.min.y) < 0.01f) sides[0] = true;
    if (spansX && std::abs(p.z - h.y - lot.max.y) < 0.01f) sides[1] = true;
    if (spansZ && std::abs(p.x + h.x - lot.min.x) < 0.01f) sides[2] = true;
    if (spansZ && std::abs(p.x - h.x - lot.max.x) < 0.01f) sides[3] = true;
  }
  for (int side = 0; side < 4; ++side) EXPECT_TRUE(sides[side]) << "side " << side;
}

TEST(SurroundLayoutTest, BuildingsCloseTheViewOnEverySide) {
  const SurroundLayout layout(kLongLevel, {}, 3);
  const LotBounds& lot = layout.lot();
  // How much of each side's length buildings stand in front of.
  float covered[4] = {0, 0, 0, 0};
  for (const auto& o : layout.objects(false)) {
    if (!isSolid(o)) continue;
    const engine::Vec3 p = positionOf(o);
    const engine::Vec2 h = halfFootprint(o);
    // z is tested first, so a building beyond a corner counts once, for the near or far side, and
    // not for the left or right one.
    if (p.z < lot.min.y) covered[0] += 2 * h.x;
    else if (p.z > lot.max.y) covered[1] += 2 * h.x;
    else if (p.x < lot.min.x) covered[2] += 2 * h.y;
    else if (p.x > lot.max.x) covered[3] += 2 * h.y;
  }
  const float lengths[4] = {lot.size().x, lot.size().x, lot.size().y, lot.size().y};
  // Leaves room for gaps between buildings of up to just under 30 percent of a side.
  for (int side = 0; side < 4; ++side) EXPECT_GT(covered[side] / lengths[side], 0.7f) << "side " << side;
}

TEST(SurroundLayoutTest, LampsAreLitOnlyAtNightOneLightEach) {
  const SurroundLayout layout(kLongLevel, {}, 5);
  // Lamps are recognised by the prefab they include. Lights are found by searching the object's
  // whole JSON text for the quoted word, which also catches nested ones but counts an object once
  // however many lights it holds.
  const auto count = [](const nlohmann::json& objects, const std::string& what) {
    int n = 0;
    for (const auto& o : objects) {
      if (what == "lamp" ? o.value("include", "") == "Levels/Props/LampPost" : o.dump().find("\"Light\"") != std::string::npos) ++n;
    }
    return n;
  };
  const nlohmann::json day = layout.objects(false), night = layout.objects(true);
  EXPECT_GE(count(day, "lamp"), 8);
  EXPECT_EQ(count(day, "light"), 0);
  // By night there must be as many objects with a light as there are lamps.
  EXPECT_EQ(count(night, "light"), count(night, "lamp"));
}

TEST(SurroundLayoutTest, AlwaysTheSamePlaceForTheSameLevelAndAnotherForAnother) {
  // The last argument is the only difference: 12 twice must give identical JSON, and 13 must
  // change something.
  const SurroundLayout a(kLongLevel, {}, 12), again(kLongLevel, {}, 12), other(kLongLevel, {}, 13);
  EXPECT_EQ(a.objects(false), again.objects(false));
  EXPECT_NE(a.objects(false), other.objects(false));
}

}  // namespace
