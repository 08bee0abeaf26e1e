/*
 * Drives the UI through an offscreen SDL window: synthetic mouse and key events travel through
 * SDL's queue into the input state, and drawings are judged by the pixels read back from the back
 * buffer. The tests of a suite share one 320x240 window, but each starts with a cleared log and an
 * empty event queue. A pixel check clears the buffer, draws, then reads back, in that order, and
 * allows some tolerance in the colours. Button shapes run as a parameterised suite that compares a
 * drawn button with two panels built to match it.
 */
#include "runtime/ui/UiRenderer.h"

#include "platform/log/Log.h"
#include "runtime/input/InputDevices.h"
#include "runtime/image/Screenshot.h"
#include "runtime/screen/UiButtonTracker.h"
#include "tests/runtime/OffscreenWindow.h"

#include "runtime/gl/Gl.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPlayButton = 42;

// Only queues the event; nothing reaches InputDevices until the window polls. A failed ASSERT
// leaves just this helper, so the calling test would carry on.
void pushMouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The button must stay last, since the click test reaches it through items.back(). Rectangles are
// x, y, width, height: the button covers x 200 to 300 and y 150 to 210.
std::vector<UiItem> menu() {
  UiPanel panel;
  panel.rect = {10, 10, 100, 50};
  panel.colour = {1, 0, 0, 1};
  UiText title;
  title.rect = {10, 70, 200, 30};
  title.text = "Parking";
  UiButton play;
  play.rect = {200, 150, 100, 60};
  play.label = "PLAY";
  play.id = kPlayButton;
  return {panel, title, play};
}

class UiRendererTest : public testing::Test {
 protected:
  // Runs once per suite. ButtonLook inherits it, so that suite opens and closes its own window
  // through the same static pointer.
  static void SetUpTestSuite() { window_ = testing_support::openOffscreenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { window_.reset(); }
  void SetUp() override {
    Log::shared().clear();
    // Drops events left by the window's opening or an earlier test, which the next poll would
    // otherwise mix with the pushed ones.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  static std::unique_ptr<Window> window_;
};

std::unique_ptr<Window> UiRendererTest::window_;

TEST_F(UiRendererTest, ASyntheticClickOnADrawnButtonIsReportedByItsId) {
  UiRenderer ui(*window_);
  UiButtonTracker buttons;
  InputDevices input;
  std::vector<UiItem> items = menu();
  // The centre of the button: 200 + 100 / 2 and 150 + 60 / 2.
  pushMouseButton(SDL_MOUSEBUTTONDOWN, 250, 180);
  window_->pollEvents(input);
  buttons.update(items, input.state());
  // A press alone is no click yet, but it already takes the pointer from whatever lies behind the
  // UI.
  EXPECT_TRUE(buttons.clicked().empty());
  EXPECT_TRUE(buttons.pointerCaptured());
  EXPECT_TRUE(buttons.pointerHeldOn(kPlayButton));
  buttons.markPressed(items, input.state().pointerPx);
  EXPECT_TRUE(std::get<UiButton>(items.back()).pressed);
  ui.draw(items);
  // One pixel away from the press and still inside the button, so the small movement must not
  // cancel the click.
  pushMouseButton(SDL_MOUSEBUTTONUP, 251, 181);
  window_->pollEvents(input);
  buttons.update(items, input.state());
  EXPECT_EQ(buttons.clicked(), std::vector<int>{kPlayButton});
  // The click is reported once, in its frame.
  window_->pollEvents(input);
  buttons.update(items, input.state());
  EXPECT_TRUE(buttons.clicked().empty());
}

TEST_F(UiRendererTest, PanelsAreDrawnAtTheirRectangleFromTheTopLeft) {
  UiRenderer ui(*window_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ui.draw(menu());
  const ImageRgba image = Screenshot::readBackBuffer(window_->drawableSizePx());
  // Shows that y counts downwards: measured from the bottom, the panel would fill image rows 180
  // to 229 and leave this point black.
  const std::uint8_t* inside = image.at(20, 20);
  EXPECT_GT(inside[0], 240);
  EXPECT_LT(inside[1], 15);
  const std::uint8_t* outside = image.at(150, 20);
  EXPECT_LT(outside[0], 15);
  // The button's face is drawn in its colour.
  const std::uint8_t* face = image.at(205, 155);
  // Index 2 is blue. menu() sets no button colour, so this reads the default face, 5 px in from
  // its corner.
  EXPECT_GT(face[2], 150);
}

struct ButtonShape {
  const char* name;
  PixelRect rect;
  float cornerRadiusPx;
  float alpha;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ButtonShape; failures then show the case's name instead of raw bytes.
void PrintTo(const ButtonShape& shape, std::ostream* out) { *out << shape.name; }

class ButtonLook : public UiRendererTest, public testing::WithParamInterface<ButtonShape> {
 protected:
  static ImageRgba drawn(const std::vector<UiItem>& items) {
    UiRenderer ui(*window_);
    // A background that is not black lets a translucent shape show how it blends. Both images of a
    // comparison start from it.
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.draw(items);
    return Screenshot::readBackBuffer(window_->drawableSizePx());
  }
};

// A button is its face over a darker edge of the same shape moved down by
// its depth; however little of the edge is drawn, it must look like the two
// whole shapes one over the other.
TEST_P(ButtonLook, LooksLikeItsFaceOverItsWholeEdge) {
  const ButtonShape& shape = GetParam();
  UiButton button;
  button.rect = shape.rect;
  button.cornerRadiusPx = shape.cornerRadiusPx;
  button.colour = {0.9f, 0.5f, 0.1f, shape.alpha};
  // 7% of the height, held between 2 and 6 px: 80 px gives 5.6, while 200 px gives 14 and is cut
  // to 6. The comparison holds only while the renderer uses the same depth.
  const float depth = std::clamp(shape.rect.height * 0.07f, 2.0f, 6.0f);
  UiPanel edge;
  // Face and edge are both shorter than the button by the depth, so together they fill its
  // rectangle. For "Wide" the face spans y 40 to 114.4 and the edge 45.6 to 120.
  edge.rect = {shape.rect.x, shape.rect.y + depth, shape.rect.width, shape.rect.height - depth};
  edge.colour = {0.9f * 0.7f, 0.5f * 0.7f, 0.1f * 0.7f, shape.alpha};
  edge.cornerRadiusPx = shape.cornerRadiusPx;
  UiPanel face = edge;
  face.rect.y = shape.rect.y;
  face.colour = button.colour;
  // The edge comes first because later items are drawn over earlier ones.
  const ImageRgba expected = drawn({edge, face});
  const ImageRgba actual = drawn({button});
  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(actual.at(x, y)[c] - expected.at(x, y)[c]));
      // The anti-aliased outline along the sides may shade a little differently.
      EXPECT_LE(worst, 48) << "at " << x << ", " << y;
      // Differences of up to 2 levels pass as rounding and are not counted.
      if (worst > 2) ++differing;
      // One pixel beyond the limit ends the test, which avoids a failure message for each further
      // bad pixel.
      if (worst > 48) return;
    }
  }
  // Allows about one differing pixel per row on each of the two sides, such as 160 for a button 80
  // px high.
  EXPECT_LE(differing, static_cast<int>(2 * shape.rect.height)) << "more than the outline differs";
}

// "Round" has a radius of 80 px, more than half of its 154 px high face, and "Translucent" lets
// the edge show through the face, so a wrongly trimmed edge would be visible.
INSTANTIATE_TEST_SUITE_P(Shapes, ButtonLook,
                         testing::Values(ButtonShape{"Wide", {40, 40, 200, 80}, 14.0f, 1.0f},
                                         ButtonShape{"Tall", {40, 20, 100, 200}, 12.0f, 1.0f},
                                         ButtonShape{"Square", {40, 40, 120, 60}, 0.0f, 1.0f},
                                         ButtonShape{"Round", {40, 40, 160, 160}, 80.0f, 1.0f},
                                         ButtonShape{"Translucent", {40, 40, 200, 80}, 14.0f, 0.5f}),
                         [](const testing::TestParamInfo<ButtonShape>& info) { return std::string(info.param.name); });

TEST_F(UiRendererTest, WithoutTheFontFilesTheBuiltInFontStillDrawsText) {
  UiSettings settings;
  settings.regularFontPath = "/no/such/font.ttf";
  settings.boldFontPath = "/no/such/bold.ttf";
  UiRenderer ui(*window_, settings);
  EXPECT_FALSE(ui.hasOwnFonts());
  EXPECT_EQ(Log::shared().errorCount(), 0u);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  UiText text;
  text.rect = {0, 0, 200, 40};
  text.text = "MMMM";
  text.sizePx = 30;
  ui.draw({text});
  const ImageRgba image = Screenshot::readBackBuffer(window_->drawableSizePx());
  // White text: its pixels are shades of grey, whatever the atlas's texture format.
  int lit = 0;
  int grey = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::uint8_t* p = image.at(x, y);
      // Skips the background and the dim rims of the glyphs, where a colour cast would be hard to
      // judge.
      if (p[0] <= 128) continue;
      ++lit;
      grey += std::abs(p[1] - p[0]) < 16 && std::abs(p[2] - p[0]) < 16 ? 1 : 0;
    }
  }
  // Without this, a blank image would pass the next check with 0 equal to 0.
  EXPECT_GT(lit, 50);
  EXPECT_EQ(grey, lit);
}

TEST_F(UiRendererTest, TheWindowDeliversKeyEventsAsNamedKeys) {
  InputDevices input;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  // Scancode and keycode are both filled in, as in a real SDL key event, so the test does not
  // depend on which one is read.
  key.key.keysym.scancode = SDL_SCANCODE_W;
  key.key.keysym.sym = SDLK_w;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  window_->pollEvents(input);
  EXPECT_TRUE(input.state().keyPressed("w"));
  EXPECT_TRUE(input.state().keyHeld("w"));
}

}  // namespace
}  // namespace engine
