#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "Assets/Scripts/cameras/CameraView.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "LevelDriveFixture.h"
#include "platform/bodies/PhysicsSystem.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/WorldStore.h"
#include "platform/vehicle/VehicleController.h"

namespace {

// The shipped gameplay scene with the car and the cameras as the player gets
// them (default settings).
class DrivingFeel : public e2e::LevelDriveFixture {
 protected:
  void start(int level) {
    startLevel(level);
    controller = car->getComponent<engine::VehicleController>();
    ASSERT_NE(controller, nullptr);
  }
  static float headingOf(const engine::Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }
  float carHeading() const { return headingOf(car->transform()); }
  engine::SceneObject& camera() { return *world->find("MainCam"); }
  // Frames with "up" held only while the car is slower than `kmh`.
  void cruiseFor(float kmh, float seconds) {
    for (float t = 0.0f; t < seconds - kFrame / 2; t += kFrame) {
      if (controller->speedKmh() < kmh) world->input().pressKey("up");
      else world->input().releaseKey("up");
      world->step(kFrame);
    }
  }

  engine::VehicleController* controller = nullptr;
};

struct TapCase {
  const char* name;
  float seconds;
  float leastDegrees, mostDegrees;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class KeyTapOnTheLot : public DrivingFeel, public ::testing::WithParamInterface<TapCase> {};

// The open lot of level 1 at 2 m/s: a tap of an arrow key is a correction.
TEST_P(KeyTapOnTheLot, TurnsTheCarAFewDegrees) {
  const TapCase& c = GetParam();
  start(1);
  world->advance(4.0f, kFrame);  // the opening dialog has gone
  cruiseFor(7.2f, 2.0f);
  const float before = carHeading();
  world->input().pressKey("right");
  cruiseFor(7.2f, c.seconds);
  world->input().releaseKey("right");
  cruiseFor(7.2f, 1.5f);

  EXPECT_NEAR(controller->speedKmh(), 7.2f, 0.5f) << "it drove on, touching nothing";
  EXPECT_GT(carHeading() - before, c.leastDegrees);
  EXPECT_LT(carHeading() - before, c.mostDegrees);
}

INSTANTIATE_TEST_SUITE_P(GamePlay, KeyTapOnTheLot,
                         ::testing::Values(TapCase{"QuarterSecond", 0.25f, 0.2f, 2.0f},
                                           TapCase{"HalfSecond", 0.5f, 1.5f, 7.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The car turned by 60 degrees at once: the chase view swings round after it
// starting gently, never swinging past its heading, and settles.
TEST_F(DrivingFeel, TheChaseViewSwingsAfterATurnGentlyAndWithoutOvershoot) {
  start(1);
  world->advance(4.0f, kFrame);
  car->transform().setEulerAngles({0.0f, carHeading() + 60.0f, 0.0f});
  car->getComponent<engine::Rigidbody>()->setKinematic(true);
  float lastYaw = headingOf(camera().transform());
  float lastRate = 0.0f;
  for (int frame = 1; frame <= 120; ++frame) {
    world->step(kFrame);
    const float yaw = headingOf(camera().transform());
    const float rate = std::remainder(yaw - lastYaw, 360.0f) / kFrame;
    ASSERT_LT(std::abs(rate - lastRate), 25.0f) << "degrees a second gained in frame " << frame;
    ASSERT_GT(std::remainder(carHeading() - yaw, 360.0f), -0.1f) << "swung past the car in frame " << frame;
    lastYaw = yaw;
    lastRate = rate;
  }
  EXPECT_LT(std::abs(std::remainder(carHeading() - lastYaw, 360.0f)), 1.0f) << "settled behind the car in 2 s";
}

class OrbitAlongTheRoute : public DrivingFeel, public ::testing::WithParamInterface<int> {
 protected:
  // Where the route's point (x, z) lies on the highest floor there: the lot,
  // a ramp or a deck.
  engine::Vec3 onTheFloor(const engine::Vec2& point) const {
    const auto floor = physics().raycast({point.x, 50.0f, point.y}, {0.0f, -1.0f, 0.0f}, 60.0f);
    return {point.x, floor ? floor->pointMetres.y : 0.0f, point.y};
  }
  const engine::PhysicsWorld& physics() const { return engine::PhysicsSystem::of(*world).physics(); }
  // The obstacles' triggers hide the car as solid pieces do.
  const std::function<bool(std::uint64_t)> isObstacle = [this](std::uint64_t colliderId) {
    const engine::Component* collider = world->findComponent(colliderId);
    return collider && collider->object().compareTag("obstacle");
  };
};

// Every level, the orbit view turned round the car at each point of the
// level's route: no wall, building, pillar, parked car or deck comes between
// the camera and the car, and the car stays in the picture.
TEST_P(OrbitAlongTheRoute, KeepsTheCarInSight) {
  const e2e::LevelRoute route = routeOf(GetParam());
  start(GetParam());
  engine::WorldStore::of(*world).setInt(GameConstants::cameraView, static_cast<int>(CameraView::Mode::Orbit));
  car->getComponent<engine::Rigidbody>()->setKinematic(true);
  auto* view = camera().getComponent<CameraView>();
  world->advance(view->blendSeconds + kFrame, kFrame);
  view->orbitStickDegreesPerSecond = 720.0f;  // a turn in half a second
  world->input().setAxis("Look X", 1.0f);
  const auto* lens = camera().getComponent<engine::Camera>();
  for (std::size_t i = 0; i < route.points.size(); ++i) {
    const engine::Vec2 next = route.points[std::min(i + 1, route.points.size() - 1)];
    const engine::Vec2 towards = next - route.points[i];
    car->transform().setPosition(onTheFloor(route.points[i]) + engine::Vec3(0.0f, 0.55f, 0.0f));
    car->transform().setEulerAngles({0.0f, glm::degrees(std::atan2(towards.x, towards.y)), 0.0f});
    for (float t = 0.0f; t < 0.5f; t += kFrame) {
      world->step(kFrame);
      const engine::Vec3 sight = car->transform().position() + engine::Vec3(0.0f, view->sightHeightMetres, 0.0f);
      const engine::Vec3 toCamera = camera().transform().position() - sight;
      ASSERT_FALSE(physics().sphereCastStatic(sight, toCamera, 0.05f, glm::length(toCamera), isObstacle))
          << "something stands between the car at route point " << i << " and the camera";
      const engine::Vec3 p = lens->worldToScreenPoint(car->transform().position(), {1280.0f, 720.0f});
      ASSERT_TRUE(p.z > 0.0f && p.x > 0.0f && p.x < 1280.0f && p.y > 0.0f && p.y < 720.0f)
          << "the car at route point " << i << " is off the picture";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GamePlay, OrbitAlongTheRoute, ::testing::Range(1, 61),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
