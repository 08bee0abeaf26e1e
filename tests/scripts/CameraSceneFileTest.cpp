/*
 * Feeds small JSON scenes to SceneReader and checks that camera components take their settings
 * from them or that the scene is refused. The accepted cases go through loadCamera, which wraps
 * the component in a scene, reads it, gives the objects to a world and returns the typed
 * component. The refused cases stop at the reader's result and look for the field's name in its
 * error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Assets/Scripts/cameras/CameraMovement.h"
#include "Assets/Scripts/cameras/OrbitCam.h"
#include "Assets/Scripts/cameras/SmoothFollowCSharp.h"
#include "Assets/Scripts/cameras/SmoothMouseLook.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"

namespace {

// A scene with the player and one camera object carrying the given component.
nlohmann::json sceneWith(const nlohmann::json& component) {
  // In nlohmann's brace lists, a list of pairs that start with a string becomes an object and
  // other lists become arrays, so {1, 0, 4} is an array. The component list is built with
  // json::array to make it an array of one whatever the component looks like.
  return {{"objects",
           {{{"name", "Player"}, {"position", {1, 0, 4}}},
            {{"name", "Camera"}, {"components", nlohmann::json::array({component})}}}}};
}

// T has to be the class that the component's "type" names, as the result of getComponent is
// dereferenced. The check is an EXPECT because ASSERT works only in functions that return void.
template <class T>
T& loadCamera(engine::World& world, const nlohmann::json& component) {
  engine::SceneReader::Result result = engine::SceneReader(world).readJson(sceneWith(component), "cameras");
  EXPECT_TRUE(result.ok) << result.error;
  // The objects are handed over before the lookup, which searches the world and not the result.
  world.adopt(std::move(result.objects));
  return *world.find("Camera")->getComponent<T>();
}

TEST(CameraSceneFile, SetsTheSceneSettingsOfEveryCamera) {
  engine::World world;
  auto& orbit = loadCamera<OrbitCam>(
      world, {{"type", "OrbitCam"}, {"target", "Player"}, {"distance", 7}, {"yMinLimit", -5}, {"yMaxLimit", 60}});
  // The scene gives the target by name, and the component ends up with a pointer to the object of
  // that name in the same world.
  EXPECT_EQ(orbit.target, world.find("Player"));
  EXPECT_EQ(orbit.distance, 7.0f);
  EXPECT_EQ(orbit.yMinLimit, -5.0f);
  EXPECT_EQ(orbit.yMaxLimit, 60.0f);

  // A fresh world for each load, because the scenes reuse the names Camera and Player and the
  // lookups go by name.
  engine::World second;
  auto& follow = loadCamera<SmoothFollowCSharp>(second, {{"type", "SmoothFollowCSharp"},
                                                         {"target", "Player"},
                                                         {"distance", 6},
                                                         {"height", 2.5},
                                                         {"heightDamping", 1},
                                                         {"rotationDamping", 4}});
  EXPECT_EQ(follow.target, second.find("Player"));
  // Whole numbers in the JSON must arrive in float fields too. The values used here are exact in
  // binary, so plain equality works.
  EXPECT_EQ(follow.distance, 6.0f);
  EXPECT_EQ(follow.height, 2.5f);
  EXPECT_EQ(follow.heightDamping, 1.0f);
  EXPECT_EQ(follow.rotationDamping, 4.0f);

  engine::World third;
  auto& look = loadCamera<SmoothMouseLook>(third, {{"type", "SmoothMouseLook"}, {"axes", "MouseY"}, {"minimumY", 10}});
  EXPECT_EQ(look.axes, RotationAxes::MouseY);
  EXPECT_EQ(look.minimumY, 10.0f);

  engine::World fourth;
  auto& freeCamera = loadCamera<CameraMovement>(fourth, {{"type", "CameraMovement"}, {"minY", -30}, {"sensX", 50}});
  EXPECT_EQ(freeCamera.minY, -30.0f);
  EXPECT_EQ(freeCamera.sensX, 50.0f);
}

TEST(CameraSceneFile, TheRotationAxesMayBeGivenByNumber) {
  engine::World world;
  EXPECT_EQ(loadCamera<SmoothMouseLook>(world, {{"type", "SmoothMouseLook"}, {"axes", 1}}).axes, RotationAxes::MouseX);
}

// The component is the JSON fragment to refuse, and the field is the text its error message has to
// contain.
struct RefusedCase {
  const char* name;
  nlohmann::json component;
  const char* field;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. It
// prints the case name in place of the raw value.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class CameraSceneFileRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CameraSceneFileRefusal, NamesTheField) {
  engine::World world;
  // The result is not adopted, as only the verdict and the message matter here.
  const auto result = engine::SceneReader(world).readJson(sceneWith(GetParam().component), "cameras");

  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(GetParam().field), std::string::npos) << result.error;
}

// Covers a name and a number that fit no axes value, a target that no object in the scene carries,
// and fields that a scene may not set. The number 3 is refused where the test above accepts 1. The
// names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraSceneFileRefusal,
                         ::testing::Values(RefusedCase{"UnknownAxes", {{"type", "SmoothMouseLook"}, {"axes", "Sideways"}}, "axes"},
                                           RefusedCase{"AxesByNumber", {{"type", "SmoothMouseLook"}, {"axes", 3}}, "axes"},
                                           RefusedCase{"MissingTarget", {{"type", "OrbitCam"}, {"target", "Nobody"}}, "target"},
                                           // The movement speeds are fixed for every free camera.
                                           RefusedCase{"FixedSpeed", {{"type", "CameraMovement"}, {"speed", 5}}, "speed"},
                                           RefusedCase{"FixedRotationSpeed", {{"type", "CameraMovement"}, {"rotationY", 5}}, "rotationY"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
