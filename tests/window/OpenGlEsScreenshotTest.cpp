#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "WindowPicture.h"
#include "tests/common/ScratchFolder.h"

using window_test::load;
using window_test::Picture;
using window_test::runGame;
using window_test::share;

// The game on an OpenGL ES 3.0 context (the web build's API), photographed
// beside the same moment on OpenGL 3.3 core: the ES paths (shader forms, the
// shadow map without a border, the UI's atlas) must draw the same picture.

namespace {

// The share of pixels where some channel differs by more than `tolerance`.
double differing(const Picture& a, const Picture& b, int tolerance) {
  long count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const unsigned char* p = a.at(x, y);
      const unsigned char* q = b.at(x, y);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - q[c]) > tolerance) {
          ++count;
          break;
        }
      }
    }
  }
  return static_cast<double>(count) / (static_cast<double>(a.width) * a.height);
}

std::string readAll(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

}  // namespace

TEST(OpenGlEsScreenshotTest, ALevelOnOpenGlEsLooksAsOnDesktopOpenGl) {
  const test_support::ScratchFolder dir("parking-window-es");
  const std::string source = PARKING_SOURCE_DIR;
  auto shoot = [&](const std::string& api) {
    const std::string png = (dir / (api + ".png")).string();
    const std::string log = (dir / (api + ".log")).string();
    EXPECT_EQ(runGame({"--gl", api, "--level", "1", "--screenshot", png, "--at", "3", "--log", log, "--data-dir",
                       (dir / ("data-" + api)).string(), "--assets", source + "/Assets"}),
              0);
    return std::make_pair(load(png), readAll(log));
  };
  const auto [core, coreLog] = shoot("core");
  const auto [es, esLog] = shoot("es");
  EXPECT_NE(esLog.find("Window: OpenGL ES 3."), std::string::npos) << esLog;
  EXPECT_NE(coreLog.find("Window: "), std::string::npos) << coreLog;
  EXPECT_EQ(coreLog.find("Window: OpenGL ES"), std::string::npos) << coreLog;
  ASSERT_EQ(es.width, 1280);
  ASSERT_EQ(es.height, 720);
  ASSERT_EQ(core.width, es.width);

  // Level 1 opens with its mission box over the lot.
  auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
  auto navy = [](int r, int g, int b) { return r < 40 && g < 40 && b < 60; };
  EXPECT_GT(share(es, 300, 150, 980, 330, navy), 0.5) << "the mission box";
  EXPECT_GT(share(es, 300, 150, 980, 330, white), 0.02) << "its text";
  EXPECT_GT(share(es, 540, 95, 740, 130, [](int r, int g, int b) { return r > 200 && g > 150 && b < 80; }), 0.5)
      << "its yellow banner";
  auto asphalt = [](int r, int g, int b) { return r > 25 && r < 120 && std::abs(r - g) < 20 && std::abs(g - b) < 20; };
  EXPECT_GT(share(es, 0, 480, 1280, 720, asphalt), 0.5) << "the asphalt";

  // The two pictures: the same but for rounding, and for what moved between
  // the two runs' moments (the trees' sway).
  EXPECT_LT(differing(core, es, 16), 0.02);
}
