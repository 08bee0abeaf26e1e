/*
 * Writes small generated pictures to PNG files in a scratch folder, then checks the results
 * through stb_image, the file system and the shared log. The fixture empties the log before each
 * test, so the failure tests can expect exactly one error from their own call.
 */
#include "runtime/image/Screenshot.h"

#include "platform/log/Log.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

// Both sides must be at least 2, since the ramps divide by width - 1 and height - 1. At width 64,
// red runs from 0 at x = 0 to 63 * 255 / 63 = 255 at the right edge, so swapped or shifted pixels
// show up in a comparison.
ImageRgba gradient(int width, int height) {
  ImageRgba image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.at(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
      p[2] = 40;
      p[3] = 255;
    }
  }
  return image;
}

class ScreenshotTest : public testing::Test {
 protected:
  void SetUp() override { Log::shared().clear(); }

  // Must stay declared before directory_, whose initialiser calls scratch_.path(): members are
  // initialised in declaration order.
  test_support::ScratchFolder scratch_{"screenshot-test"};
  const std::filesystem::path directory_ = scratch_.path();
};

TEST_F(ScreenshotTest, APngReadsBackPixelForPixel) {
  const ImageRgba image = gradient(64, 48);
  const std::string path = (directory_ / "shot.png").string();
  ASSERT_TRUE(Screenshot::writePng(image, path));
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file stores, to match the four bytes a pixel in the
  // image.
  stbi_uc* loaded = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
  EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), loaded));
  stbi_image_free(loaded);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_), std::filesystem::directory_iterator()), 1);
}

TEST_F(ScreenshotTest, WritingOffTheFrameGivesTheSameFile) {
  const std::string path = (directory_ / "async.png").string();
  auto done = Screenshot::writePngAsync(gradient(32, 32), path);
  // get() waits for the write to end, so the file can be looked for right after.
  EXPECT_TRUE(done.get());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ScreenshotTest, AnUnwritablePlaceIsAnErrorAndLeavesNoFile) {
  // The folder is never created, so the file cannot be opened there.
  const std::string path = (directory_ / "missing_folder" / "shot.png").string();
  EXPECT_FALSE(Screenshot::writePng(gradient(8, 8), path));
  EXPECT_EQ(Log::shared().errorCount(), 1u);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST_F(ScreenshotTest, AnOldScreenshotIsReplacedWhole) {
  const std::string path = (directory_ / "shot.png").string();
  ASSERT_TRUE(Screenshot::writePng(gradient(64, 64), path));
  ASSERT_TRUE(Screenshot::writePng(gradient(8, 8), path));
  int width = 0, height = 0, channels = 0;
  // Reads the dimensions without decoding the pixels; a width of 8 rather than 64 shows the second
  // write won.
  ASSERT_TRUE(stbi_info(path.c_str(), &width, &height, &channels));
  EXPECT_EQ(width, 8);
}

TEST_F(ScreenshotTest, AnEmptyImageIsRefused) {
  EXPECT_FALSE(Screenshot::writePng(ImageRgba{}, (directory_ / "empty.png").string()));
  EXPECT_EQ(Log::shared().errorCount(), 1u);
}

}  // namespace
}  // namespace engine
