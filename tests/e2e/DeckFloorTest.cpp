#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "LevelDriveFixture.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

// The raised floors of the parking decks carry a car: set down over the
// deck or halfway up the ramp, the car comes to rest on the surface, not
// on the ground below it. A drive alone does not show this: a spot on a
// low deck is still reached by a tall car standing on the ground under it.
namespace e2e {
namespace {

// The start's height over the floor: where the car rides on its suspension.
constexpr float kRideMetres = 0.55f;

struct Floor {
  int level;
  std::string piece;
};

void PrintTo(const Floor& floor, std::ostream* out) { *out << "level " << floor.level << " " << floor.piece; }

class DeckFloor : public LevelDriveFixture, public ::testing::WithParamInterface<Floor> {};

TEST_P(DeckFloor, CarriesACarSetDownOnIt) {
  const Floor floor = GetParam();
  startLevel(floor.level);
  char group[16];
  std::snprintf(group, sizeof group, "Level%02d/", floor.level);
  engine::SceneObject* piece = world->find(group + floor.piece);
  ASSERT_NE(piece, nullptr) << group << floor.piece;
  // A point of the route over the slab (clear of its pillars), on the
  // slab's top face, wherever the slab is tilted.
  const engine::Mat4 toWorld = piece->transform().localToWorldMatrix();
  const engine::Mat4 toSlab = glm::inverse(toWorld);
  std::optional<engine::Vec3> top;
  const std::vector<engine::Vec2> route = routeOf(floor.level).points;
  for (std::size_t i = 0; i + 1 < route.size() * 10 && !top; ++i) {
    const engine::Vec2 p = glm::mix(route[i / 10], route[std::min(i / 10 + 1, route.size() - 1)], (i % 10) / 10.0f);
    const engine::Vec3 local(toSlab * engine::Vec4(p.x, 0.0f, p.y, 1.0f));
    if (std::abs(local.x) > 0.3f || std::abs(local.z) > 0.1f) continue;
    // Straight down from above onto the top face (local y = 0.5).
    const engine::Vec3 high(toSlab * engine::Vec4(p.x, 100.0f, p.y, 1.0f));
    const float t = (0.5f - local.y) / (high.y - local.y);
    top = engine::Vec3(toWorld * engine::Vec4(glm::mix(local, high, t), 1.0f));
  }
  ASSERT_TRUE(top) << "the route never crosses " << floor.piece;
  ASSERT_GT(top->y, 0.3f) << "not a raised floor";

  auto* body = car->getComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  body->setKinematic(true);
  car->transform().setPosition(*top + engine::Vec3(0.0f, kRideMetres + 0.6f, 0.0f));
  world->step(kFrame);
  body->setKinematic(false);
  world->input().pressKey("space");
  world->advance(2.0f, kFrame);

  const engine::Vec3 at = car->transform().position();
  EXPECT_EQ(engine::Log::shared().countPrefix("player triggered"), 0u) << "set down on an obstacle";
  EXPECT_NEAR(at.y, top->y + kRideMetres, 0.25f) << "the car rests at " << at.y << " over a floor at " << top->y;
  EXPECT_NEAR(at.x, top->x, 0.5f);
  EXPECT_NEAR(at.z, top->z, 1.0f) << "it slid off";
}

std::vector<Floor> floors() {
  std::vector<Floor> all;
  for (int level : {12, 25, 46, 51, 56, 59, 60}) {
    all.push_back({level, "Deck1"});
    all.push_back({level, "Ramp1"});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Decks, DeckFloor, ::testing::ValuesIn(floors()), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + info.param.piece;
});

}  // namespace
}  // namespace e2e
