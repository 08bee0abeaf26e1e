/*
 * Builds the small world the vehicle tests share and gives them short ways to reach and step it.
 * The constructor describes a canvas, a car and a ground as JSON, reads them through the engine's
 * scene reader and hands the objects to the world; the helpers then find them by name or path.
 * Tests set input, step frames through drive or driveUntil, and read the car's position or
 * controller. Errors logged along the way fail the test when it ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/bodies/Rigidbody.h"
#include "platform/log/Log.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"

namespace vehicle_test {

inline constexpr float kStep = 0.02f;
// The wheel's rectangle on the 1280x720 window: 200 px square round this centre.
inline const engine::Vec2 kWheelCentre{320.0f, 432.0f};

// A 1200 kg car standing on a large flat ground, with the drive buttons, the
// steer buttons and the steering wheel wired to its controller.
// Its helpers are public so that tables of cases can reach them.
class VehicleControllerScene : public ::testing::Test {
 public:
  explicit VehicleControllerScene(bool engineRunningAtStart = true) {
    // The log is shared between tests, so errors left by an earlier one would otherwise fail this
    // one in TearDown.
    engine::Log::shared().clear();
    auto result = engine::SceneReader(world).readJson(scene(engineRunningAtStart), "car");
    // An ASSERT cannot be used in a constructor because it returns from the function, so a failed
    // load is reported here and the constructor goes on.
    EXPECT_TRUE(result.ok) << result.error;
    world.adopt(std::move(result.objects));
  }
  void TearDown() override { EXPECT_EQ(engine::Log::shared().errorCount(), 0u); }

  // These look the object up afresh on each call and dereference the result, so they must not be
  // used once the car or the component has been destroyed.
  engine::SceneObject& car() { return *world.find("Player"); }
  engine::VehicleController& controller() { return *car().getComponent<engine::VehicleController>(); }
  engine::Rigidbody& body() { return *car().getComponent<engine::Rigidbody>(); }
  engine::Button& button(const std::string& path) {
    return *world.find("Canvas/" + path)->getComponent<engine::Button>();
  }
  engine::Input& input() { return world.input(); }

  engine::Vec3 position() { return car().transform().position(); }
  engine::Vec3 forward() { return car().transform().forward(); }

  // Steps frames, checking that the car stays on its wheels.
  void drive(float seconds) {
    // Adding a half rounds to the nearest frame. 0.9 / 0.02 may come out just under 45 in floating
    // point and would otherwise lose a frame.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) {
      world.step(kStep);
      // 0.97 is the cosine of about 14 degrees. A failure leaves only this helper, and the calling
      // test carries on with its next line.
      ASSERT_GT(car().transform().up().y, 0.97f) << "tilted after " << (i + 1) * kStep << " s";
    }
  }
  // Steps until `done` holds; false if it has not after maxSeconds.
  template <class Condition>
  bool driveUntil(Condition done, float maxSeconds) {
    // The condition is tested before stepping, so one that already holds costs no frame; the call
    // after the loop covers the last step.
    for (float t = 0.0f; t < maxSeconds && !done(); t += kStep) world.step(kStep);
    return done();
  }

  engine::World world;

 private:
  static nlohmann::json uiButton(const std::string& name, engine::Vec2 anchor) {
    // In these nested lists nlohmann makes an object of a list of name and value pairs and an
    // array of other lists, so the extra braces round components are what make it an array.
    return {{"name", name},
            {"components",
             {{{"type", "UiRect"}, {"anchor", {anchor.x, anchor.y}}, {"size", {120, 120}}}, {{"type", "Button"}}}}};
  }
  static nlohmann::json scene(bool engineRunningAtStart) {
    using nlohmann::json;
    // Names and nesting here form the paths used by the controller's settings and by button(). The
    // wheel's anchor of 0.25 and 0.6 on 1280x720 is 320, 432, so it has to change together with
    // kWheelCentre.
    const json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}}}},
        {"children",
         {uiButton("Accelerator", {0.9f, 0.8f}),
          uiButton("Brake", {0.75f, 0.8f}),
          uiButton("Reverse", {0.6f, 0.8f}),
          {{"name", "SteerButtons"},
           {"components", {{{"type", "UiRect"}, {"stretch", true}}}},
           {"children", {uiButton("Left", {0.1f, 0.8f}), uiButton("Right", {0.25f, 0.8f})}}},
          {{"name", "Wheel"},
           {"components",
            {{{"type", "UiRect"}, {"anchor", {0.25, 0.6}}, {"size", {200, 200}}}, {{"type", "Image"}}}}}}}};
    // The box is 1.2 high and centred 0.3 above the origin, so its underside is 0.3 below it.
    // Starting at 0.6 leaves it 0.3 clear of the ground. The start-up of 1 s is what the engine
    // tests' times are based on.
    const json player = {{"name", "Player"},
                         {"tag", "Player"},
                         {"position", {0, 0.6, 0}},
                         {"components",
                          {{{"type", "Rigidbody"}, {"mass", 1200}},
                           {{"type", "BoxCollider"}, {"size", {1.7, 1.2, 3.8}}, {"center", {0, 0.3, 0}}},
                           {{"type", "VehicleController"},
                            {"acceleratorButton", "Canvas/Accelerator"},
                            {"brakeButton", "Canvas/Brake"},
                            {"reverseButton", "Canvas/Reverse"},
                            {"steerLeftButton", "Canvas/SteerButtons/Left"},
                            {"steerRightButton", "Canvas/SteerButtons/Right"},
                            {"steeringWheel", "Canvas/Wheel"},
                            {"steerButtons", "Canvas/SteerButtons"},
                            {"engineStartSeconds", 1.0},
                            {"engineRunningAtStart", engineRunningAtStart}}}}};
    // One unit thick and centred at -0.5, so its top lies at y = 0. It reaches 200 m each way,
    // more than the tests drive.
    const json ground = {{"name", "Ground"},
                         {"position", {0, -0.5, 0}},
                         {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}};
    return {{"objects", {canvas, player, ground}}};
  }
};

}  // namespace vehicle_test
