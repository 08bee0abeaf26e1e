/*
 * Builds a Frustum from a combined matrix and asks it about spheres whose visibility can be worked
 * out by hand. The perspective cases go through the engine's own camera matrices, so they also pin
 * down that an unrotated camera looks along +z; the orthographic one takes its matrix straight
 * from glm.
 */
#include "runtime/render/Frustum.h"

#include "runtime/render/CameraMatrices.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

struct SphereCase {
  std::string name;
  glm::vec3 centre;
  float radius;
  bool visible;
};

void PrintTo(const SphereCase& c, std::ostream* out) { *out << c.name; }

class PerspectiveFrustum : public testing::TestWithParam<SphereCase> {};

TEST_P(PerspectiveFrustum, KeepsWhatCanBeSeenAndDropsTheRest) {
  FrameCamera camera;
  camera.positionMetres = glm::vec3(0.0f);
  camera.verticalFovDegrees = 60.0f;
  camera.farClipMetres = 100.0f;
  // Projection times view, in this order, takes world points to clip space, so the spheres can be
  // given in world metres.
  const Frustum frustum(projectionMatrix(camera, 1.0f) * viewMatrix(camera));
  EXPECT_EQ(frustum.intersectsSphere(GetParam().centre, GetParam().radius), GetParam().visible);
}

// At z = 10 the view reaches 10 * tan(30°) = 5.77 m sideways. The centre at x = -6.5 lies about
// 0.63 m outside the slanted side plane, less than its radius of 2.
INSTANTIATE_TEST_SUITE_P(Culling, PerspectiveFrustum,
                         testing::Values(SphereCase{"Ahead", {0, 0, 10}, 1, true}, SphereCase{"Behind", {0, 0, -10}, 1, false},
                                         SphereCase{"FarLeft", {-30, 0, 10}, 1, false},
                                         // The centre is outside, the sphere reaches in.
                                         SphereCase{"StraddlesTheSide", {-6.5f, 0, 10}, 2, true},
                                         SphereCase{"PastTheFarPlane", {0, 0, 150}, 10, false},
                                         SphereCase{"AroundTheCamera", {0, 0, 0}, 5, true}),
                         [](const testing::TestParamInfo<SphereCase>& info) { return info.param.name; });

TEST(Frustum, WorksForAnOrthographicVolumeToo) {
  const Frustum box(glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f));
  EXPECT_TRUE(box.intersectsSphere({9, 9, 25}, 0.5f));
  // The sphere's nearest point is at x = 11, past the side at 10.
  EXPECT_FALSE(box.intersectsSphere({12, 0, 25}, 1.0f));
  EXPECT_FALSE(box.intersectsSphere({0, 0, -5}, 1.0f));
}

}  // namespace
}  // namespace engine
