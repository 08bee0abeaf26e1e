/*
 * Checks which point lights can touch an axis-aligned box: first the yes or no for one light, then
 * the filtering of a frame's list. The distance that counts runs from the light to the nearest
 * point of the box, not to its centre.
 */
#include "runtime/render/LightSelection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

struct ReachCase {
  std::string name;
  glm::vec3 position;
  float range;
  bool reaches;
};
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

class LightReach : public testing::TestWithParam<ReachCase> {};

// The box spans 0..2 on every axis.
TEST_P(LightReach, ALightReachesTheBoxWhenItsRangeDoes) {
  const ReachCase& c = GetParam();
  EXPECT_EQ(lightReachesBox(c.position, c.range, glm::vec3(0.0f), glm::vec3(2.0f)), c.reaches);
}

// The face at x = 2 is 2.9 m from a light at 4.9 and 3.1 m from one at 5.1, either side of the
// range of 3. A light with no range reaches nothing, even from inside the box.
INSTANTIATE_TEST_SUITE_P(Cases, LightReach,
                         testing::Values(ReachCase{"inside", {1, 1, 1}, 0.1f, true},
                                         ReachCase{"beside a face, in range", {4.9f, 1, 1}, 3.0f, true},
                                         ReachCase{"beside a face, out of range", {5.1f, 1, 1}, 3.0f, false},
                                         // 3 m from two faces: 4.24 m from the edge between them.
                                         ReachCase{"off an edge, beyond its range", {5, 5, 1}, 4.0f, false},
                                         ReachCase{"off an edge, in range", {5, 5, 1}, 4.3f, true},
                                         ReachCase{"no range", {1, 1, 1}, 0.0f, false}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Test names may hold only letters, digits and underscores. The cast is
                           // needed because isalnum is undefined for negative char values.
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(LightSelection, KeepsTheFramesOrderOfTheLightsThatReach) {
  const PointLight a{{-10, 0, 0}, glm::vec3(1.0f), 1.0f, 12.0f};
  const PointLight b{{50, 0, 0}, glm::vec3(1.0f), 1.0f, 5.0f};
  const PointLight c{{3, 0, 0}, glm::vec3(1.0f), 1.0f, 2.5f};
  const std::vector<const PointLight*> frame{&c, &b, &a};
  // The distances are 2 m for c, 49 m for b and 9 m for a, so only b falls out. The pointers are
  // compared, so the result must name the frame's own lights.
  EXPECT_EQ(lightsReaching(frame, glm::vec3(-1.0f), glm::vec3(1.0f)), (std::vector<const PointLight*>{&c, &a}));
  EXPECT_TRUE(lightsReaching(frame, glm::vec3(20.0f), glm::vec3(21.0f)).empty());
}

}  // namespace
}  // namespace engine
