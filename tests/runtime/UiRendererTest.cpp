#include "runtime/ui/UiRenderer.h"

#include "platform/log/Log.h"
#include "runtime/input/InputDevices.h"
#include "runtime/image/Screenshot.h"
#include "runtime/screen/UiButtonTracker.h"
#include "tests/runtime/OffscreenWindow.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPlayButton = 42;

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
  static void SetUpTestSuite() { window_ = testing_support::openOffscreenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { window_.reset(); }
  void SetUp() override {
    Log::shared().clear();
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
  pushMouseButton(SDL_MOUSEBUTTONDOWN, 250, 180);
  window_->pollEvents(input);
  buttons.update(items, input.state());
  EXPECT_TRUE(buttons.clicked().empty());
  EXPECT_TRUE(buttons.pointerCaptured());
  EXPECT_TRUE(buttons.pointerHeldOn(kPlayButton));
  buttons.markPressed(items, input.state().pointerPx);
  EXPECT_TRUE(std::get<UiButton>(items.back()).pressed);
  ui.draw(items);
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
  const std::uint8_t* inside = image.at(20, 20);
  EXPECT_GT(inside[0], 240);
  EXPECT_LT(inside[1], 15);
  const std::uint8_t* outside = image.at(150, 20);
  EXPECT_LT(outside[0], 15);
  // The button's face is drawn in its colour.
  const std::uint8_t* face = image.at(205, 155);
  EXPECT_GT(face[2], 150);
}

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
  int lit = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) lit += image.at(x, y)[0] > 128 ? 1 : 0;
  }
  EXPECT_GT(lit, 50);
}

TEST_F(UiRendererTest, TheWindowDeliversKeyEventsAsNamedKeys) {
  InputDevices input;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  key.key.keysym.sym = SDLK_w;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  window_->pollEvents(input);
  EXPECT_TRUE(input.state().keyPressed("w"));
  EXPECT_TRUE(input.state().keyHeld("w"));
}

}  // namespace
}  // namespace engine
