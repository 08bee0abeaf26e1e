#include "runtime/app/FrameComposer.h"

#include "platform/log/Log.h"
#include "runtime/image/Screenshot.h"
#include "runtime/ui/UiRenderer.h"
#include "tests/runtime/OffscreenWindow.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

DrawItem box(glm::vec3 at, glm::vec3 size, glm::vec4 colour, std::uint64_t source) {
  DrawItem item;
  item.model = glm::scale(glm::translate(glm::mat4(1.0f), at), size);
  item.material.baseColour = colour;
  item.source = source;
  return item;
}

// A floor under two boxes that shadow it, seen from above and behind.
FrameView scene() {
  FrameView frame;
  frame.camera.positionMetres = {0.0f, 3.0f, -2.0f};
  frame.camera.rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
  DrawItem floor = box({0, -0.05f, 6}, {14, 0.1f, 14}, {0.7f, 0.7f, 0.7f, 1}, 1);
  floor.castsShadow = false;
  frame.items = {floor, box({0, 0.5f, 6}, {1, 1, 1}, {1, 0, 0, 1}, 2), box({-2, 0.5f, 8}, {1, 1, 1}, {0, 0, 1, 1}, 3)};
  return frame;
}

std::vector<UiItem> panel() {
  UiText title;
  title.rect = {8, 8, 140, 24};
  title.text = "READY";
  UiButton play;
  play.rect = {40, 70, 80, 36};
  play.label = "PLAY";
  return {title, play};
}

struct Inputs {
  FrameView frame = scene();
  std::vector<UiItem> ui = panel();
  glm::ivec2 drawableSizePx{kWidth, kHeight};
  float renderScale = 1.0f;
};

struct Change {
  const char* name;
  std::function<void(Inputs&)> apply;
  bool drawsScene;  // the 3D view is drawn again (else its kept image is shown)
  bool drawsUi;     // the UI is drawn again (else the whole kept frame is shown)
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

UiButton& button(Inputs& in) { return std::get<UiButton>(in.ui[1]); }

class FrameComposerTest : public testing::TestWithParam<Change> {
 protected:
  static void SetUpTestSuite() {
    window_ = testing_support::openOffscreenWindow(kWidth, kHeight);
    renderer_ = std::make_unique<Renderer>();
    ui_ = std::make_unique<UiRenderer>(*window_);
  }
  static void TearDownTestSuite() {
    ui_.reset();
    renderer_.reset();
    window_.reset();
  }
  void SetUp() override {
    Log::shared().clear();
    renderer_->setSettings(RendererSettings{});
  }

  ImageRgba compose(FrameComposer& composer, const Inputs& in) {
    renderer_->setRenderScale(in.renderScale);
    // What a swap may leave behind: the composer may not count on the last frame's pixels.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    composer.draw(*renderer_, *ui_, in.frame, in.ui, in.drawableSizePx, in.drawableSizePx);
    return Screenshot::readBackBuffer(window_->drawableSizePx());
  }
  // The same inputs drawn the plain way, part by part.
  ImageRgba drawnWhole(const Inputs& in) {
    renderer_->setRenderScale(in.renderScale);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer_->render(in.frame, in.drawableSizePx);
    ui_->draw(in.ui);
    return Screenshot::readBackBuffer(window_->drawableSizePx());
  }

  static std::unique_ptr<Window> window_;
  static std::unique_ptr<Renderer> renderer_;
  static std::unique_ptr<UiRenderer> ui_;
};

std::unique_ptr<Window> FrameComposerTest::window_;
std::unique_ptr<Renderer> FrameComposerTest::renderer_;
std::unique_ptr<UiRenderer> FrameComposerTest::ui_;

int differingPixels(const ImageRgba& a, const ImageRgba& b, glm::ivec2 sizePx) {
  int differing = 0;
  for (int y = kHeight - sizePx.y; y < kHeight; ++y) {
    for (int x = 0; x < sizePx.x; ++x) {
      const std::uint8_t* p = a.at(x, y);
      const std::uint8_t* q = b.at(x, y);
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++differing;
    }
  }
  return differing;
}

// However a frame comes about (drawn, partly kept, or shown whole from the
// kept image), it shows what drawing it whole shows, and only what changed
// is drawn again.
TEST_P(FrameComposerTest, AChangeShowsInItsVeryFrameAndOnlyWhatChangedIsDrawn) {
  const Change& change = GetParam();
  FrameComposer composer;
  Inputs in;
  for (int i = 0; i < 3; ++i) compose(composer, in);
  ASSERT_EQ(composer.counts().keptShown, 1u) << "a still frame is shown from the kept image";
  const ComposedFrames before = composer.counts();
  change.apply(in);
  const ImageRgba shown = compose(composer, in);
  EXPECT_EQ(composer.counts().sceneDraws - before.sceneDraws, change.drawsScene ? 1u : 0u);
  EXPECT_EQ(composer.counts().uiDraws - before.uiDraws, change.drawsUi ? 1u : 0u);
  EXPECT_EQ(differingPixels(shown, drawnWhole(in), in.drawableSizePx), 0);
  // Still again: shown as kept from the second still frame on, as it looked.
  compose(composer, in);
  const ComposedFrames settled = composer.counts();
  const ImageRgba kept = compose(composer, in);
  EXPECT_EQ(composer.counts().keptShown, settled.keptShown + 1);
  EXPECT_EQ(differingPixels(kept, shown, in.drawableSizePx), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameComposerTest,
    testing::Values(
        Change{"Nothing", [](Inputs&) {}, false, false},
        Change{"AnItemMoved", [](Inputs& in) { in.frame.items[1].model[3].x += 0.5f; }, true, true},
        Change{"AMaterialChanged", [](Inputs& in) { in.frame.items[2].material.baseColour = {0, 1, 0, 1}; }, true, true},
        Change{"AnItemWentAway", [](Inputs& in) { in.frame.items.pop_back(); }, true, true},
        Change{"AnItemStartedMoving", [](Inputs& in) { in.frame.items[1].moving = true; }, true, true},
        Change{"TheCameraTurned",
               [](Inputs& in) { in.frame.camera.rotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)); }, true, true},
        Change{"TheSunMoved", [](Inputs& in) { in.frame.lighting.sun.direction = {0.3f, -0.8f, 0.4f}; }, true, true},
        Change{"TheSkyChanged", [](Inputs& in) { in.frame.camera.clearColour = {0.9f, 0.4f, 0.2f, 1}; }, true, true},
        Change{"ALampCameOn", [](Inputs& in) { in.frame.lighting.pointLights.push_back({{0, 1.5f, 5}, {1, 0.8f, 0.3f}, 2, 6}); },
               true, true},
        Change{"TheRenderScaleChanged", [](Inputs& in) { in.renderScale = 0.5f; }, true, true},
        Change{"TheDrawableShrank", [](Inputs& in) { in.drawableSizePx = {120, 90}; }, true, true},
        Change{"AText", [](Inputs& in) { std::get<UiText>(in.ui[0]).text = "GO"; }, false, true},
        Change{"AButtonPressedUnderThePointer", [](Inputs& in) { button(in).pressed = true; }, false, true},
        Change{"TheFocusCameToAButton", [](Inputs& in) { button(in).focused = true; }, false, true},
        Change{"AButtonSwitchedOff", [](Inputs& in) { button(in).interactable = false; }, false, true}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// What changes every frame is drawn every frame, the same as drawn whole.
TEST_F(FrameComposerTest, ATurningItemIsDrawnEveryFrame) {
  FrameComposer composer;
  Inputs in;
  for (int i = 0; i < 6; ++i) {
    in.frame.items[1].model = glm::rotate(in.frame.items[1].model, 0.2f, glm::vec3(0, 1, 0));
    const ImageRgba shown = compose(composer, in);
    ASSERT_EQ(differingPixels(shown, drawnWhole(in), in.drawableSizePx), 0) << "frame " << i;
  }
  EXPECT_EQ(composer.counts().sceneDraws, 6u);
  EXPECT_EQ(composer.counts().keptShown, 0u);
}

}  // namespace
}  // namespace engine
