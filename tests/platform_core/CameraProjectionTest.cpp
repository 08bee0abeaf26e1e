#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace {

using engine::Vec2;
using engine::Vec3;

const Vec2 kScreen{1280.0f, 720.0f};

// A camera at the origin looking along +z with a 60 degree vertical view.
class CameraProjection : public ::testing::Test {
 protected:
  engine::World world;
  engine::Camera& camera = world.createObject("Camera").addComponent<engine::Camera>();
};

struct ProjectionCase {
  std::string name;
  Vec3 point;
  Vec3 expected;  // pixels from the top-left and depth
};

void PrintTo(const ProjectionCase& c, std::ostream* out) { *out << c.name; }

class CameraProjectionCases : public CameraProjection, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjectionCases, GivesPixelsFromTheTopLeftAndDepth) {
  const ProjectionCase& c = GetParam();
  const Vec3 p = camera.worldToScreenPoint(c.point, kScreen);
  EXPECT_NEAR(p.x, c.expected.x, 0.05f);
  EXPECT_NEAR(p.y, c.expected.y, 0.05f);
  EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
}

// tan(30 degrees) = 0.57735: at depth 10 the view reaches 5.7735 up and
// 5.7735 x 16/9 = 10.264 to the side.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraProjectionCases,
    ::testing::Values(ProjectionCase{"AheadIsTheCentre", {0, 0, 10}, {640, 360, 10}},
                      ProjectionCase{"TopEdgeOfTheView", {0, 5.7735f, 10}, {640, 0, 10}},
                      ProjectionCase{"RightEdgeOfTheView", {10.264f, 0, 10}, {1280, 360, 10}},
                      ProjectionCase{"BelowAndLeft", {-5.132f, -2.88675f, 10}, {320, 540, 10}},
                      ProjectionCase{"BehindKeepsItsSide", {-5.132f, -2.88675f, -10}, {320, 540, -10}}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return info.param.name; });

TEST_F(CameraProjection, FollowsTheCamerasPlacementAndViewAngle) {
  camera.transform().setPosition({5.0f, 2.0f, 0.0f});
  camera.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +x
  camera.fieldOfViewDegrees = 90.0f;
  // 4 m ahead, 2 m up: at 90 degrees the view reaches as high as it is deep.
  const Vec3 p = camera.worldToScreenPoint({9.0f, 4.0f, 0.0f}, kScreen);
  EXPECT_NEAR(p.x, 640.0f, 0.05f);
  EXPECT_NEAR(p.y, 180.0f, 0.05f);
  EXPECT_NEAR(p.z, 4.0f, 1e-4f);
  // To the camera's right is world -z once it looks along +x.
  EXPECT_GT(camera.worldToScreenPoint({9.0f, 2.0f, -1.0f}, kScreen).x, 640.0f);
}

TEST_F(CameraProjection, APointBesideTheCameraStaysFinite) {
  const Vec3 p = camera.worldToScreenPoint({3.0f, 0.0f, 0.0f}, kScreen);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_GT(p.x, 1280.0f);
  EXPECT_EQ(p.z, 0.0f);
}

}  // namespace
