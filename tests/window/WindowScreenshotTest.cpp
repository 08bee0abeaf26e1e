#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "WindowPicture.h"
#include "tests/common/ScratchFolder.h"

using window_test::distinctColours;
using window_test::load;
using window_test::Picture;
using window_test::runGame;
using window_test::share;

// The real game in a real window (under the virtual display when there is
// no other), driven by an input script, photographed, and the picture read
// back: not blank, with the parking lot, the car and the UI where they belong.

TEST(WindowScreenshotTest, SandboxShowsTheLotTheCarAndTheUi) {
  const test_support::ScratchFolder dir("parking-window");
  const std::string png = (dir / "sandbox.png").string();
  const std::string source = PARKING_SOURCE_DIR;
  ASSERT_EQ(runGame({"--scene", "Sandbox", "--script", source + "/tests/window/drive-sandbox.txt", "--screenshot", png,
                     "--at", "3", "--data-dir", (dir / "data").string(), "--assets", source + "/Assets"}),
            0);
  const Picture p = load(png);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);

  // Not blank: many distinct colours.
  EXPECT_GT(distinctColours(p), 40u);
  // Sky above, grey lot below.
  EXPECT_GT(share(p, 0, 0, p.width, 60, [](int r, int, int b) { return b > r + 20 && b > 150; }), 0.5);
  EXPECT_GT(share(p, 0, p.height * 3 / 4, p.width, p.height,
                  [](int r, int g, int b) { return std::abs(r - g) < 30 && std::abs(g - b) < 30 && r > 30 && r < 200; }),
            0.3);
  // The player's car is red and in the middle of the picture.
  EXPECT_GT(share(p, p.width / 3, p.height / 3, p.width * 2 / 3, p.height * 5 / 6,
                  [](int r, int g, int b) { return r > 140 && g < 90 && b < 90; }),
            0.01);
  // The UI panel in the top-left corner is dark blue and holds white text.
  EXPECT_GT(share(p, 20, 20, 300, 110, [](int r, int, int b) { return b > r + 30 && r < 80; }), 0.3);
  EXPECT_GT(share(p, 20, 20, 300, 110, [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }), 0.01);
}

// The first frame of a launch shows the scene's sky and UI alone; a
// screenshot taken at once is still of the whole scene, the lot below the sky.
TEST(WindowScreenshotTest, AScreenshotAtLaunchShowsTheWholeScene) {
  const test_support::ScratchFolder dir("parking-window-launch");
  const std::string png = (dir / "launch.png").string();
  const std::string source = PARKING_SOURCE_DIR;
  ASSERT_EQ(runGame({"--scene", "Sandbox", "--screenshot", png, "--at", "0", "--data-dir", (dir / "data").string(), "--assets",
                     source + "/Assets"}),
            0);
  const Picture p = load(png);
  ASSERT_EQ(p.height, 720);
  // Below the horizon the lot, not the sky's haze; the player's red car in the middle.
  EXPECT_LT(share(p, 0, p.height * 3 / 4, p.width, p.height, [](int r, int, int b) { return b > r + 20 && b > 150; }), 0.05);
  EXPECT_GT(share(p, p.width / 3, p.height / 3, p.width * 2 / 3, p.height * 5 / 6,
                  [](int r, int g, int b) { return r > 140 && g < 90 && b < 90; }),
            0.01);
}

// A level opens with its mission in a box over the scene, and once the box
// has gone the countdown shows under the level badge.
TEST(WindowScreenshotTest, ALevelOpensWithItsMissionAndThenShowsTheCountdown) {
  const test_support::ScratchFolder dir("parking-window-level");
  const std::string source = PARKING_SOURCE_DIR;
  auto shoot = [&](const std::string& name, const std::string& at) {
    const std::string png = (dir / name).string();
    EXPECT_EQ(runGame({"--level", "11", "--screenshot", png, "--at", at, "--data-dir", (dir / "data").string(),
                       "--assets", source + "/Assets"}),
              0);
    return load(png);
  };
  auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
  auto navy = [](int r, int g, int b) { return r < 40 && g < 40 && b < 60; };

  const Picture opening = shoot("opening.png", "1.5");
  ASSERT_EQ(opening.width, 1280);
  EXPECT_GT(share(opening, 300, 150, 980, 330, navy), 0.5) << "the mission box";
  EXPECT_GT(share(opening, 300, 150, 980, 330, white), 0.02) << "its text";
  EXPECT_GT(share(opening, 540, 95, 740, 130, [](int r, int g, int b) { return r > 200 && g > 150 && b < 80; }), 0.5)
      << "its yellow banner";

  const Picture playing = shoot("playing.png", "7");
  ASSERT_EQ(playing.width, 1280);
  EXPECT_LT(share(playing, 300, 150, 980, 330, navy), 0.2) << "the box has gone";
  EXPECT_GT(share(playing, 118, 66, 270, 114, white), 0.05) << "the countdown's digits (top left)";
}
