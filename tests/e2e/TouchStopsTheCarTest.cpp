#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/ui/Text.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/e2e/DrawnBox.h"

// How far the car is inside what it touched, as drawn, at the moment the
// touch stops it: a touch must stop it at the touch, not a step later.
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kToleranceMetres = 0.002f;
// Parts lower than this are markings on the ground, not something to touch.
constexpr float kGroundMarkingMetres = 0.05f;
// A physics step of 0.02 s at a little over the car's top speed.
constexpr float kOneStepAtTopSpeedMetres = 0.17f;

// A shape's outline on the ground (x, z), convex, corners in order.
using Outline = std::vector<Vec2>;

Vec2 ground(const Vec3& p) { return {p.x, p.z}; }

// The outline on the ground of what a renderer draws (a box, or a primitive
// cylinder standing up); empty when it draws nothing of its own.
Outline outlineOf(const engine::MeshRenderer& mesh) {
  const auto box = e2e::drawnBox(mesh);
  if (!box) return {};
  Outline outline;
  if (mesh.model.empty() && mesh.mesh == engine::MeshShape::Cylinder) {
    for (int i = 0; i < 24; ++i) {
      const float a = static_cast<float>(i) * 6.2831853f / 24.0f;
      outline.push_back(ground(Vec3(*box * engine::Vec4(0.5f * std::cos(a), 0.0f, 0.5f * std::sin(a), 1.0f))));
    }
  } else {
    for (int i : {0, 1, 5, 4}) outline.push_back(ground(e2e::corner(*box, i)));
  }
  return outline;
}

// How high a renderer's drawn box reaches.
float topOf(const engine::MeshRenderer& mesh) {
  const auto box = e2e::drawnBox(mesh);
  float top = -1e9f;
  for (int i = 0; box && i < 8; ++i) top = std::max(top, e2e::corner(*box, i).y);
  return top;
}

// The car's drawn footprint: the rectangle, in the car's own frame, round
// every mesh of its body, wheels and bumpers included.
Outline footprintOf(engine::SceneObject& car) {
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
  for (auto* mesh : car.getComponentsInChildren<engine::MeshRenderer>()) {
    for (Vec2 corner : outlineOf(*mesh)) {
      const Vec3 local = car.transform().inverseTransformPoint(Vec3(corner.x, car.transform().position().y, corner.y));
      minX = std::min(minX, local.x), maxX = std::max(maxX, local.x);
      minZ = std::min(minZ, local.z), maxZ = std::max(maxZ, local.z);
    }
  }
  Outline outline;
  for (Vec2 c : {Vec2(minX, minZ), Vec2(maxX, minZ), Vec2(maxX, maxZ), Vec2(minX, maxZ)})
    outline.push_back(ground(car.transform().transformPoint(Vec3(c.x, 0.0f, c.y))));
  return outline;
}

// Depth of the overlap of two convex outlines (separating axes); 0 when apart.
float overlapMetres(const Outline& a, const Outline& b) {
  float depth = std::numeric_limits<float>::max();
  for (const Outline* shape : {&a, &b}) {
    for (std::size_t i = 0; i < shape->size(); ++i) {
      const Vec2 edge = (*shape)[(i + 1) % shape->size()] - (*shape)[i];
      const Vec2 axis = glm::normalize(Vec2(-edge.y, edge.x));
      auto span = [&](const Outline& o) {
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (Vec2 p : o) lo = std::min(lo, glm::dot(p, axis)), hi = std::max(hi, glm::dot(p, axis));
        return Vec2(lo, hi);
      };
      const Vec2 sa = span(a), sb = span(b);
      depth = std::min(depth, std::min(sa.y, sb.y) - std::max(sa.x, sb.x));
    }
  }
  return std::max(0.0f, depth);
}

struct TouchCase {
  std::string name;
  int level;
  float steering;     // "Horizontal" held while driving
  float brakeAtZMetres;  // then stop there and wait (a mover comes to the car)
  float seconds;      // the touch happens within this time
  std::string reason;  // what the fail panel says then
};

void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.name; }

class TouchStopsTheCar : public testing::TestWithParam<TouchCase> {
 protected:
  TouchStopsTheCar() {
    const TouchCase& c = GetParam();
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    LevelManager::setLaunchTestMode(*world, LevelManager::TestMode{c.level, 1});
  }
  ~TouchStopsTheCar() override {
    world.reset();
  }

  // The deepest the car's footprint reaches into any drawn part of an
  // obstacle (the tagged object and the parts beside it: a parked car's
  // wheels, a cone's foot), leaving out markings flat on the ground.
  float deepestOverlap(engine::SceneObject& car) {
    const Outline footprint = footprintOf(car);
    float deepest = 0.0f;
    for (engine::SceneObject* o : world->objects()) {
      if (!o->activeInHierarchy() || !o->compareTag("obstacle")) continue;
      engine::SceneObject& prop = o->parent() ? *o->parent() : *o;
      for (auto* mesh : prop.getComponentsInChildren<engine::MeshRenderer>()) {
        const Outline outline = outlineOf(*mesh);
        if (outline.empty() || topOf(*mesh) < kGroundMarkingMetres) continue;
        deepest = std::max(deepest, overlapMetres(footprint, outline));
      }
    }
    return deepest;
  }

  std::unique_ptr<engine::World> world;
};

// The shipped levels' obstacles stop the car where it touches them, and the
// fail panel then names what was touched.
TEST_P(TouchStopsTheCar, NoFrameShowsTheCarInsideAnObstacleBeforeTheTouchStopsIt) {
  const TouchCase& c = GetParam();
  ASSERT_TRUE(world->loadSceneNow("GamePlay"));
  world->advance(1.0f, kFrame);
  engine::SceneObject* car = world->findWithTag("Player");
  ASSERT_NE(car, nullptr);
  auto* body = car->getComponent<engine::Rigidbody>();
  world->input().setAxis("Horizontal", c.steering);
  float t = 0.0f;
  for (; t < c.seconds && !body->isKinematic(); t += kFrame) {
    const bool braking = car->transform().position().z >= c.brakeAtZMetres;
    world->input().setAxis("Vertical", braking ? 0.0f : 1.0f);
    if (braking) world->input().pressKey("space");
    world->step(kFrame);
    if (!body->isKinematic()) {
      ASSERT_LT(deepestOverlap(*car), kToleranceMetres) << "drawn inside, untouched, " << t << " s in";
    }
  }
  ASSERT_TRUE(body->isKinematic()) << "the car touched nothing in " << c.seconds << " s";
  // Physics moves in steps: the touch is found in the step that made it.
  const float atTheTouch = deepestOverlap(*car);
  EXPECT_LT(atTheTouch, kOneStepAtTopSpeedMetres) << t << " s in";
  world->advance(1.0f, kFrame);
  EXPECT_LT(deepestOverlap(*car), atTheTouch + kToleranceMetres) << "nothing moves on into the car";
  world->advance(2.2f, kFrame);
  engine::SceneObject* reason = world->find("Canvas/LevelFailPanel/Card/Subtitle");
  ASSERT_TRUE(reason && reason->activeInHierarchy()) << "the level has failed";
  EXPECT_EQ(reason->getComponent<engine::Text>()->text, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TouchStopsTheCar,
    testing::Values(TouchCase{"Level1ParkedCarBesideTheRoute", 1, 0.15f, 1e9f, 8.0f, "You touched a car"},
                    TouchCase{"Level45ConeDrivingStraight", 45, 0.0f, 1e9f, 12.0f, "You touched a cone"},
                    TouchCase{"Level45SlidingBarrierComesToTheCar", 45, 0.0f, 9.5f, 12.0f, "You touched a gate"}),
    [](const testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

}  // namespace
