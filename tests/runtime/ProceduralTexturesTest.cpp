/*
 * Makes the built-in textures and sprites by name and probes chosen pixels and rows for the shapes
 * they should show. Positions are taken as fractions of the width and height, so the checks do not
 * depend on one fixed image size. Surface textures must also tile, and a name that is not known
 * must give an empty result instead of some fallback picture.
 */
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
    // Red, green and blue only; alpha is left out of the mean.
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
  // In a tiled surface column w - 1 lies next to column 0. Grainy textures differ between any two
  // columns, so the pair in the middle sets the yardstick, with 8 of 255 levels to spare.
  EXPECT_LE(seam(*image, w - 1, 0), seam(*image, w / 2 - 1, w / 2) + 8.0f);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SurfaceTextures,
                         testing::Values("asphalt", "grass", "parking_lines", "checker", "concrete", "kerb"),
                         [](const auto& info) { return info.param; });

TEST(ProceduralTextures, ParkingLinesArePaintedAtTheBayEdgesOnly) {
  const ImageRgba lines = *makeSurfaceTexture("parking_lines");
  const int middle = lines.height / 2;
  // Red stands in for brightness: above 200 is paint, below 140 is asphalt.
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

TEST(ProceduralTextures, TheTyreStandsUprightInTheMiddleOfItsSquare) {
  const ImageRgba tyre = *makeSprite("tyre");
  const int w = tyre.width, h = tyre.height;
  // Opaque at 38% of the width but clear at 20% puts the left edge between the two.
  EXPECT_EQ(tyre.at(w * 38 / 100, h / 2)[3], 255) << "its side wall";
  EXPECT_EQ(tyre.at(w / 2, h * 12 / 100)[3], 255) << "tall";
  EXPECT_EQ(tyre.at(w * 20 / 100, h / 2)[3], 0) << "and narrow";
}

TEST(ProceduralTextures, StarsPointUpFilledAndAsALine) {
  const ImageRgba star = *makeSprite("star");
  const ImageRgba outline = *makeSprite("star_outline");
  // Taken from the filled star but used for the outline as well, so the two sprites must have the
  // same size.
  const int w = star.width, h = star.height;
  EXPECT_EQ(star.at(w / 2, h * 12 / 100)[3], 255) << "a point at the top";
  // Just below the middle of the star, in the notch; an upside-down star would have a point here.
  EXPECT_EQ(star.at(w / 2, h * 92 / 100)[3], 0) << "between the two lower points";
  EXPECT_EQ(star.at(w / 2, h / 2)[3], 255);
  EXPECT_EQ(outline.at(w / 2, h / 2)[3], 0) << "hollow";
  EXPECT_GT(outline.at(w / 2, h * 12 / 100)[3], 128) << "the line round the top point";
}

// Paint along a row of the image (row 0 is v = 0, the bay's entrance side).
int paintedInRow(const ImageRgba& image, int y) {
  int n = 0;
  // Alpha above 128 counts as paint, so faint edge pixels do not.
  for (int x = 0; x < image.width; ++x) n += image.at(x, y)[3] > 128 ? 1 : 0;
  return n;
}

TEST(ProceduralTextures, BayNumbersArePaintUprightFromTheEntrance) {
  const ImageRgba seven = *makeSurfaceTexture("bay_number_7");
  const int h = seven.height;
  // A 7's bar is its top: read from the entrance (v = 0) it lies towards v = 1.
  EXPECT_GT(paintedInRow(seven, h * 85 / 100), seven.width / 3) << "the bar, at the far side";
  EXPECT_LT(paintedInRow(seven, h * 20 / 100), seven.width / 5) << "only the stem near the entrance";
  EXPECT_EQ(seven.at(0, 0)[3], 0) << "transparent round the paint";
  EXPECT_GT(seven.at(seven.width / 2, h * 85 / 100)[0], 200) << "white paint";

  const auto painted = [](const ImageRgba& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) n += paintedInRow(image, y);
    return n;
  };
  // An 8 needs more paint than a 1, so this shows that the digits really differ and that two of
  // them fit.
  EXPECT_GT(painted(*makeSurfaceTexture("bay_number_88")), painted(*makeSurfaceTexture("bay_number_11")));
}

TEST(ProceduralTextures, UnknownNamesAreNotMadeUp) {
  EXPECT_FALSE(makeSurfaceTexture("lava").has_value());
  // In turn: no digits, a letter, a sign, four digits, and a trailing space that a lenient number
  // parser would let through.
  for (const char* bad : {"bay_number_", "bay_number_x", "bay_number_-3", "bay_number_1234", "bay_number_7 "}) {
    EXPECT_FALSE(makeSurfaceTexture(bad).has_value()) << bad;
  }
  // The two makers keep separate sets of names: a surface is not a sprite.
  EXPECT_FALSE(makeSprite("asphalt").has_value());
}

}  // namespace
}  // namespace engine
