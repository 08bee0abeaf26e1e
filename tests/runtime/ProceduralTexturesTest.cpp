#include "runtime/image/ProceduralTextures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Mean colour difference between the image's last column and its first,
// as a repeat would show it, against the same between two neighbouring columns.
float seam(const ImageRgba& image, int columnA, int columnB) {
  long total = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int c = 0; c < 3; ++c) total += std::abs(image.at(columnA, y)[c] - image.at(columnB, y)[c]);
  }
  return static_cast<float>(total) / static_cast<float>(image.height * 3);
}

class SurfaceTextures : public testing::TestWithParam<std::string> {};

TEST_P(SurfaceTextures, ExistAndRepeatWithoutAVisibleSeam) {
  const std::optional<ImageRgba> image = makeSurfaceTexture(GetParam());
  ASSERT_TRUE(image.has_value());
  ASSERT_GT(image->width, 16);
  const int w = image->width;
  EXPECT_LE(seam(*image, w - 1, 0), seam(*image, w / 2 - 1, w / 2) + 8.0f);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SurfaceTextures,
                         testing::Values("asphalt", "grass", "parking_lines", "checker", "concrete", "kerb"),
                         [](const auto& info) { return info.param; });

TEST(ProceduralTextures, ParkingLinesArePaintedAtTheBayEdgesOnly) {
  const ImageRgba lines = *makeSurfaceTexture("parking_lines");
  const int middle = lines.height / 2;
  EXPECT_GT(lines.at(0, middle)[0], 200);                    // the side line
  EXPECT_LT(lines.at(lines.width / 2, middle)[0], 140);      // asphalt inside the bay
  EXPECT_GT(lines.at(lines.width / 2, 0)[0], 200);           // the back line
  EXPECT_LT(lines.at(lines.width / 2, lines.height - 1)[0], 140);  // the open end
}

TEST(ProceduralTextures, SpritesAreWhiteShapesOnTransparency) {
  const ImageRgba circle = *makeSprite("circle");
  EXPECT_EQ(circle.at(circle.width / 2, circle.height / 2)[3], 255);
  EXPECT_EQ(circle.at(0, 0)[3], 0);
  EXPECT_EQ(circle.at(circle.width / 2, circle.height / 2)[0], 255);
  const ImageRgba wheel = *makeSprite("steering_wheel");
  EXPECT_EQ(wheel.at(wheel.width / 2, wheel.height / 2)[3], 255);  // the hub
}

TEST(ProceduralTextures, UnknownNamesAreNotMadeUp) {
  EXPECT_FALSE(makeSurfaceTexture("lava").has_value());
  EXPECT_FALSE(makeSprite("asphalt").has_value());
}

}  // namespace
}  // namespace engine
