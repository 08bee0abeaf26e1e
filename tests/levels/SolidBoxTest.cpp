#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <ostream>

#include "runtime/levels/SolidBox.h"

namespace {

using engine::Mat4;
using engine::Vec3;

Mat4 placed(Vec3 at, float yawDegrees, Vec3 size) {
  Mat4 m = glm::translate(Mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
  return glm::scale(m, size);
}

struct OverlapCase {
  const char* name;
  Mat4 second;  // against a 1 m cube at the origin
  float metres;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class Penetration : public testing::TestWithParam<OverlapCase> {};

TEST_P(Penetration, IsTheShortestWayOut) {
  const auto cube = engine::SolidBox::fromMatrix(Mat4(1.0f));
  const auto other = engine::SolidBox::fromMatrix(GetParam().second);
  EXPECT_NEAR(engine::penetrationMetres(cube, other), GetParam().metres, 1e-4f);
  EXPECT_NEAR(engine::penetrationMetres(other, cube), GetParam().metres, 1e-4f) << "either way round";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, Penetration,
    testing::Values(OverlapCase{"Apart", placed({3, 0, 0}, 0, {1, 1, 1}), 0.0f},
                    OverlapCase{"FacesTouching", placed({1, 0, 0}, 0, {1, 1, 1}), 0.0f},
                    OverlapCase{"TenCentimetresIn", placed({0.9f, 0, 0}, 0, {1, 1, 1}), 0.1f},
                    // A long thin wall through the cube's middle: out sideways, not along it.
                    OverlapCase{"WallThroughTheMiddle", placed({0, 0, 0}, 0, {10, 1, 0.3f}), 0.65f},
                    // Turned 45 degrees, its edge 0.1 m into the cube's face.
                    OverlapCase{"TurnedEdgeIn", placed({0.5f + 0.70711f - 0.1f, 0, 0}, 45, {1, 1, 1}), 0.1f},
                    // Turned 45 degrees beside the cube's corner: inside the boxes' bounds
                    // of each other, but clear.
                    OverlapCase{"TurnedClearOfTheCorner", placed({1.05f, 0, 1.05f}, 45, {1, 1, 1}), 0.0f}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

}  // namespace
