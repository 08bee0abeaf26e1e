/*
 * Pins down the conventions of the camera maths: which way yaw and pitch turn, where a screen
 * pixel's ray starts and points, and how a viewport given in fractions becomes pixels. Cameras
 * look along +z with +y up, and pixel y grows downwards. The parameterised test casts a ray
 * through the window's centre, the others cover an off-centre pixel, a partial viewport and the
 * view matrix.
 */
#include "runtime/render/CameraMatrices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The right-hand factor acts first, so the camera pitches about its own x axis and the result then
// turns about the world's y axis.
FrameCamera cameraAt(glm::vec3 position, float yawDegrees, float pitchDegrees) {
  FrameCamera camera;
  camera.positionMetres = position;
  camera.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
  return camera;
}

struct RayCase {
  std::string name;
  float yawDegrees;
  float pitchDegrees;
  glm::vec3 forward;
};

void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class CentreRay : public testing::TestWithParam<RayCase> {};

TEST_P(CentreRay, PointsWhereTheCameraLooks) {
  const RayCase& c = GetParam();
  const FrameCamera camera = cameraAt({1, 2, 3}, c.yawDegrees, c.pitchDegrees);
  const Ray ray = screenPointToRay(camera, {640, 360}, {1280, 720});
  expectNear(ray.direction, c.forward);
  // It starts on the near plane, in front of the camera.
  EXPECT_NEAR(glm::dot(ray.origin - camera.positionMetres, c.forward), camera.nearClipMetres, 1e-3f);
}

// A positive yaw turns +z towards +x, and a positive pitch tips the view down towards -y.
INSTANTIATE_TEST_SUITE_P(Camera, CentreRay,
                         testing::Values(RayCase{"Forward", 0, 0, {0, 0, 1}}, RayCase{"YawRight", 90, 0, {1, 0, 0}},
                                         RayCase{"YawLeft", -90, 0, {-1, 0, 0}},
                                         RayCase{"PitchDown", 0, 90, {0, -1, 0}},
                                         RayCase{"Turned", 180, 0, {0, 0, -1}}),
                         [](const testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST(CameraMatrices, ATapOnTheTopRightLooksUpAndRight) {
  const Ray ray = screenPointToRay(cameraAt({0, 0, 0}, 0, 0), {1279, 0}, {1280, 720});
  EXPECT_GT(ray.direction.x, 0.3f);
  EXPECT_GT(ray.direction.y, 0.3f);
  EXPECT_GT(ray.direction.z, 0.5f);
}

TEST(CameraMatrices, RaysFollowTheCamerasViewport) {
  FrameCamera camera = cameraAt({0, 0, 0}, 0, 0);
  camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  // The middle of the right half is the middle of this camera's picture.
  expectNear(screenPointToRay(camera, {960, 360}, {1280, 720}).direction, {0, 0, 1});
}

TEST(CameraMatrices, ViewMatrixPutsTheWorldInFrontOfTheCameraAtPositiveZ) {
  const FrameCamera camera = cameraAt({0, 0, -10}, 0, 0);
  const glm::vec4 origin = viewMatrix(camera) * glm::vec4(0, 0, 0, 1);
  expectNear(glm::vec3(origin), {0, 0, 10});
}

TEST(CameraMatrices, ViewportPixelsAreClampedToTheTarget) {
  FrameCamera camera;
  // The rectangle spans x 960 to 2240 and y -360 to 360; cut to 1280 by 720 it leaves 320 by 360
  // pixels at (960, 0).
  camera.viewport = {0.75f, -0.5f, 1.0f, 1.0f};
  EXPECT_EQ(viewportPixels(camera, {1280, 720}), glm::ivec4(960, 0, 320, 360));
}

}  // namespace
}  // namespace engine
