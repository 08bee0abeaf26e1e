/*
 * Drives a car that carries the shipped saloon model and checks that the model follows
 * VehicleController: the wheels spin and steer, and the lamps change material. A test sets an
 * input or calls a method by name, steps the world, then reads the model's nodes back through the
 * helpers. The step has to come in between, as that is when the change takes effect. TearDown
 * fails a test that logged an error, so the constructor clears the shared log first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/materials/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace {

constexpr float kStep = 0.02f;

// The shipped saloon model under a driven car on flat ground.
class VehicleModelTest : public ::testing::Test {
 protected:
  VehicleModelTest() : world_(settings()) {
    engine::Log::shared().clear();
    // The heights fit together. The ground's top is at -0.5 + 1 / 2 = 0, and the model hangs 0.6
    // below a car that starts at 0.6, so the model's y = 0 begins on the ground. The collider's
    // underside is at 0.6 + 0.3 - 0.6 = 0.3, which leaves the suspension to carry the car.
    const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Player", "position": [0, 0.6, 0], "components": [
        {"type": "Rigidbody", "mass": 1200},
        {"type": "BoxCollider", "size": [1.7, 1.2, 4.4], "center": [0, 0.3, 0]},
        {"type": "VehicleController"}],
       "children": [{"name": "Model", "position": [0, -0.6, 0],
                     "components": [{"type": "MeshRenderer", "model": "Models/vehicles/saloon"}]}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]}]})");
    auto read = engine::SceneReader(world_).readJson(scene, "car");
    EXPECT_TRUE(read.ok) << read.error;
    world_.adopt(std::move(read.objects));
  }
  void TearDown() override { EXPECT_EQ(engine::Log::shared().errorCount(), 0u); }

  static engine::WorldSettings settings() {
    engine::WorldSettings s;
    s.assetRoot = std::filesystem::path(PARKING_SOURCE_DIR) / "Assets";
    return s;
  }

  engine::SceneObject& car() { return *world_.find("Player"); }
  engine::VehicleController& controller() { return *car().getComponent<engine::VehicleController>(); }
  // "Saloon" comes from the model, not from the scene above, so renaming that node breaks these
  // lookups.
  engine::SceneObject& node(const std::string& name) { return *world_.find("Player/Model/Saloon/" + name); }
  // The wheel's turn relative to the car body.
  engine::Quat wheelInCar(const std::string& name) {
    // Both rotations are in world space; taking out the car's leaves the spin and steer without
    // its heading or tilt.
    return glm::inverse(car().transform().rotation()) * node(name).transform().rotation();
  }
  void run(float seconds) {
    // One second is about 50 steps; rounding in the float sum can add one, so do not count on an
    // exact number.
    for (float t = 0; t < seconds; t += kStep) world_.step(kStep);
  }
  engine::Material* lampMaterial(const std::string& name) {
    // Looked up afresh on each call, because the renderer may hold another material while the lamp
    // glows.
    return node(name).getComponent<engine::MeshRenderer>()->materials.at(0);
  }

  engine::World world_;
};

float angleBetween(engine::Quat a, engine::Quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST_F(VehicleModelTest, WheelsSpinWithSpeedAndStayWhereTheModelPutsThem) {
  run(1.0f);  // settle on the suspension
  const engine::Vec3 place = node("WheelRL").transform().localPosition();
  const engine::Quat still = wheelInCar("WheelRL");
  run(0.5f);
  EXPECT_LT(angleBetween(still, wheelInCar("WheelRL")), 1.0f) << "a car at rest does not turn its wheels";

  world_.input().setAxis("Vertical", 1.0f);
  run(2.0f);
  ASSERT_GT(controller().speedKmh(), 5.0f);
  const engine::Quat before = wheelInCar("WheelRL");
  world_.step(kStep);
  // About its axle (x): v / r radians per second over one frame.
  const float expected = glm::degrees(controller().speedKmh() / 3.6f / 0.32f * kStep);
  // At 20 km/h, 5.56 m/s / 0.32 m = 17.4 rad/s, which over 0.02 s is 0.35 rad or about 20 degrees,
  // give or take 6. The 0.32 is the saloon's wheel radius and has to follow the model.
  EXPECT_NEAR(angleBetween(before, wheelInCar("WheelRL")), expected, expected * 0.3f);
  const engine::Vec3 axle = wheelInCar("WheelRL") * engine::Vec3(1, 0, 0);
  EXPECT_GT(axle.x, 0.999f) << "spinning, not steering";
  EXPECT_EQ(node("WheelRL").transform().localPosition(), place);
}

TEST_F(VehicleModelTest, FrontWheelsSteerWithTheControllersWheelAngle) {
  world_.input().setAxis("Horizontal", 1.0f);
  run(1.0f);
  for (const char* front : {"WheelFL", "WheelFR"}) {
    // A steer of s about y takes (1, 0, 0) to (cos s, 0, -sin s), so the limit of -0.3 asks for
    // more than about 17 degrees.
    const engine::Vec3 axle = wheelInCar(front) * engine::Vec3(1, 0, 0);
    // Steering right turns the wheel's front towards +x, so its axle's right end backwards.
    EXPECT_LT(axle.z, -0.3f) << front;
  }
  for (const char* rear : {"WheelRL", "WheelRR"}) {
    EXPECT_GT((wheelInCar(rear) * engine::Vec3(1, 0, 0)).x, 0.999f) << rear;
  }
}

TEST_F(VehicleModelTest, BrakeLightsGlowWhileBrakingAndGoBackAfter) {
  run(0.5f);
  // Kept so that the end of the test can check that the lamp gets this same material back, not a
  // copy.
  engine::Material* own = lampMaterial("BrakeLights");
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->emissive);
  EXPECT_FALSE(controller().brakeLightsOn());

  world_.input().pressKey("space");
  world_.step(kStep);
  EXPECT_TRUE(controller().brakeLightsOn());
  EXPECT_TRUE(lampMaterial("BrakeLights")->emissive);
  EXPECT_FALSE(lampMaterial("ReverseLights")->emissive);

  world_.input().releaseKey("space");
  world_.step(kStep);
  EXPECT_FALSE(controller().brakeLightsOn());
  EXPECT_EQ(lampMaterial("BrakeLights"), own);
}

TEST_F(VehicleModelTest, ReverseLightsGlowInReverseAndBrakeLightsWhileStoppingToChangeGear) {
  world_.input().setAxis("Vertical", 1.0f);
  run(2.0f);
  // Asking to go back while rolling forward brakes first.
  world_.input().setAxis("Vertical", -1.0f);
  world_.step(kStep);
  EXPECT_TRUE(controller().brakeLightsOn());
  EXPECT_FALSE(controller().reverseLightsOn());
  run(4.0f);
  // speedKmh is signed: below zero the car is moving backwards.
  ASSERT_LT(controller().speedKmh(), -1.0f) << "now reversing";
  EXPECT_TRUE(controller().reverseLightsOn());
  EXPECT_TRUE(lampMaterial("ReverseLights")->emissive);
  EXPECT_FALSE(controller().brakeLightsOn());
  world_.input().setAxis("Vertical", 1.0f);
  run(4.0f);
  EXPECT_FALSE(controller().reverseLightsOn());
  EXPECT_FALSE(lampMaterial("ReverseLights")->emissive);
}

TEST_F(VehicleModelTest, HeadlightsGlowWhenSwitchedOnByName) {
  world_.callMethod(controller(), "setHeadlights", true);
  // One step lets the switched state reach the lamp's material before it is read.
  world_.step(kStep);
  EXPECT_TRUE(controller().headlightsOn());
  EXPECT_TRUE(lampMaterial("Headlights")->emissive);
  EXPECT_FALSE(lampMaterial("BrakeLights")->emissive);
  world_.callMethod(controller(), "setHeadlights", false);
  world_.step(kStep);
  EXPECT_FALSE(lampMaterial("Headlights")->emissive);
}

}  // namespace
