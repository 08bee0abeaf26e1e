/*
 * Runs the game once per case with a screenshot requested, loads the picture and measures how much
 * of each expected rectangle has its colour. A case joins command-line arguments and a window size
 * to a table of rectangles; the tables are written for one reference size and scaled to the
 * window, so a scene needs only one. The game's exit code and the picture's size are checked
 * first, because the colour checks mean nothing without them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "WindowPicture.h"
#include "tests/common/ScratchFolder.h"

// Each of the game's six scenes opened in a real window and photographed:
// the picture must not be blank and must show the scene's main buttons, each
// a rectangle of its own colour where the layout puts it, at the window sizes
// players use (the reference 1280x720, full HD, and a small 16:9 phone window).
namespace {

using window_test::Picture;

// Names for ranges of colour, not exact values; matches() holds the limits.
enum class Colour { Green, Blue, Dark, Yellow, LockedGrey };

// The ranges do not overlap, so a pixel counts for one colour at most. The closest pair is Dark
// and LockedGrey: red must be below 40 for the first and above 40 for the second, so a locked
// button cannot pass as a dark one.
bool matches(Colour colour, int r, int g, int b) {
  switch (colour) {
    case Colour::Green: return g > 140 && r < 90 && b < 120;
    case Colour::Blue: return b > 180 && r < 80 && g > 80 && g < 150;
    case Colour::Dark: return r < 40 && g < 45 && b < 60;
    case Colour::Yellow: return r > 200 && g > 160 && b < 90;
    case Colour::LockedGrey: return r > 40 && r < 65 && g > 45 && g < 70 && b > 55 && b < 80;
  }
  // Reached only by a value outside the enum. With no default case in the switch, a compiler can
  // warn when a new colour is left out.
  return false;
}

// A part of the picture, in reference pixels of 1280x720, that shows `what`.
struct Expected {
  // Used only in the failure message.
  const char* what;
  // Two opposite corners, left and top first.
  int x0, y0, x1, y1;
  Colour colour;
  // From 0 to 1. Solid buttons ask for a large share, with room for the label on them; lines of
  // text ask for little, as letters fill only a small part of their rectangle.
  double minShare;
};

// An aggregate filled in by position. The picture's time comes last and has a default, so a case
// may leave it out.
struct SceneCase {
  const char* name;
  // Arguments particular to the case; the test appends the size, output and folder options after
  // them.
  std::vector<std::string> args;
  int width, height;
  std::vector<Expected> expected;
  const char* atSeconds = "2.5";  // when the picture is taken
  friend void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }
};

const std::vector<Expected> kMainMenu{{"play button", 500, 575, 780, 650, Colour::Green, 0.7},
                                      {"garage button", 200, 585, 410, 645, Colour::Blue, 0.7},
                                      {"title", 300, 100, 980, 180, Colour::Yellow, 0.05},
                                      {"rate button", 30, 30, 228, 80, Colour::Dark, 0.5}};
// Holds for a player with no progress: level 1 is open and blue while 2 and 15 are locked. The
// test's own empty data folder provides that.
const std::vector<Expected> kLevelSelection{{"level 1 button", 230, 215, 360, 310, Colour::Blue, 0.6},
                                            {"locked level 15", 918, 484, 1050, 578, Colour::LockedGrey, 0.5},
                                            {"play button", 490, 620, 790, 685, Colour::Green, 0.6},
                                            {"lock of level 2", 450, 232, 486, 272, Colour::Yellow, 0.2},
                                            {"back button", 34, 34, 94, 94, Colour::Dark, 0.5}};
const std::vector<Expected> kShowroom{{"select button", 490, 595, 790, 675, Colour::Green, 0.6},
                                      {"next button", 1146, 318, 1230, 402, Colour::Dark, 0.4},
                                      {"previous button", 50, 318, 134, 402, Colour::Dark, 0.4}};
// Shares its select and next buttons with kShowroom, so the vehicle's name is what sets this scene
// apart.
const std::vector<Expected> kChooser{{"select button", 490, 595, 790, 675, Colour::Green, 0.6},
                                     {"vehicle name", 420, 160, 860, 212, Colour::Yellow, 0.05},
                                     {"next button", 1146, 318, 1230, 402, Colour::Dark, 0.4}};
// The bar need not be full: a share of 0.05 is met by green across 27 of its 540 pixels of width.
const std::vector<Expected> kLoading{{"title", 300, 110, 980, 185, Colour::Yellow, 0.05},
                                     {"loading bar", 370, 632, 910, 646, Colour::Green, 0.05}};
const std::vector<Expected> kSettings{{"back button", 895, 625, 1175, 670, Colour::Green, 0.6},
                                      {"music volume", 1005, 176, 1125, 202, Colour::Yellow, 0.05}};
const std::vector<Expected> kGamePlay{{"accelerator", 1090, 490, 1234, 674, Colour::Green, 0.6},
                                      {"steer left", 40, 480, 170, 600, Colour::Blue, 0.4}};

class SceneScreenshots : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneScreenshots, ThePictureIsNotBlankAndShowsTheScenesButtons) {
  const SceneCase& c = GetParam();
  // A folder for each case, so progress saved by one run cannot change what another shows.
  const test_support::ScratchFolder dir("parking-scenes");
  const std::string png = (dir / (std::string(c.name) + ".png")).string();
  const std::string source = PARKING_SOURCE_DIR;
  std::vector<std::string> args = c.args;
  // The literals are wrapped in std::string because a braced list in a range-for needs elements of
  // one type.
  for (const std::string& a : {std::string("--size"), std::to_string(c.width) + "x" + std::to_string(c.height),
                               std::string("--screenshot"), png, std::string("--at"), std::string(c.atSeconds),
                               std::string("--data-dir"), (dir / "data").string(), std::string("--assets"),
                               source + "/Assets"})
    args.push_back(a);
  // Fatal, as a failed run may leave no picture to load.
  ASSERT_EQ(window_test::runGame(args), 0);
  const Picture p = window_test::load(png);
  ASSERT_EQ(p.width, c.width);
  ASSERT_EQ(p.height, c.height);
  // A window cleared to a single colour would count 1, far below this bound.
  EXPECT_GT(window_test::distinctColours(p), 30u) << "blank picture";

  // Taken from the width alone and used for heights too, so every size must be 16:9 or very close
  // to it. Results are cut to whole pixels: at 854 wide the scale is about 0.667 and the play
  // button's left edge moves from 500 to 333; at 1920 it moves to 750.
  const double scale = static_cast<double>(c.width) / 1280.0;
  auto px = [scale](int v) { return static_cast<int>(v * scale); };
  for (const Expected& e : c.expected) {
    const double got = window_test::share(p, px(e.x0), px(e.y0), px(e.x1), px(e.y1),
                                          [&](int r, int g, int b) { return matches(e.colour, r, g, b); });
    EXPECT_GE(got, e.minShare) << e.what << " missing (" << got << " of its area in its colour)";
  }
  std::filesystem::remove(png);
}

// The two mouse cases start on MainMenu but are checked against another screen's table, so they
// pass only if the scripted click was acted on before the picture was taken. Loading passes no
// scene and so photographs what the game opens with.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneScreenshots,
    ::testing::Values(SceneCase{"Loading", {}, 1280, 720, kLoading},
                      SceneCase{"MainMenu", {"--scene", "MainMenu"}, 1280, 720, kMainMenu},
                      SceneCase{"MainMenuFullHd", {"--scene", "MainMenu"}, 1920, 1080, kMainMenu},
                      SceneCase{"MainMenuPhone", {"--scene", "MainMenu"}, 854, 480, kMainMenu},
                      SceneCase{"LevelSelection", {"--scene", "LevelSelection"}, 1280, 720, kLevelSelection},
                      SceneCase{"LevelSelectionFullHd", {"--scene", "LevelSelection"}, 1920, 1080, kLevelSelection},
                      SceneCase{"LevelSelectionPhone", {"--scene", "LevelSelection"}, 854, 480, kLevelSelection},
                      SceneCase{"CharacterSelection", {"--scene", "CharacterSelection"}, 1280, 720, kShowroom},
                      SceneCase{"VehicleSelection", {"--scene", "VehicleSelection"}, 1280, 720, kChooser},
                      // Once the level's opening message has gone.
                      SceneCase{"GamePlay", {"--level", "1"}, 1280, 720, kGamePlay, "6"},
                      // The mouse's press on PLAY reaches the menu's button through the window.
                      SceneCase{"PlayPressedWithTheMouse",
                                {"--scene", "MainMenu", "--script", PARKING_SOURCE_DIR "/tests/window/click-play.txt"},
                                1280, 720, kLevelSelection},
                      SceneCase{"SettingsOpenedWithTheMouse",
                                {"--scene", "MainMenu", "--script", PARKING_SOURCE_DIR "/tests/window/open-settings.txt"},
                                1280, 720, kSettings}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
