#include "runtime/app/FrameComposer.h"

#include "platform/log/Log.h"
#include "runtime/gl/Gl.h"
#include "runtime/image/Screenshot.h"
#include "runtime/ui/UiRenderer.h"
#include "tests/runtime/OffscreenWindow.h"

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

// How the composer comes by a frame.
enum class Drawn {
  Nothing,      // the kept frame shown whole
  TheUi,        // the kept 3D view with the UI drawn over it
  ChangedPart,  // the kept frame drawn again round what changed
  Whole,        // the 3D view and the UI drawn whole
};

struct Change {
  const char* name;
  std::function<void(Inputs&)> apply;
  Drawn drawn;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

UiButton& button(Inputs& in) { return std::get<UiButton>(in.ui[1]); }

class FrameComposerTest : public testing::TestWithParam<Change> {
 protected:
  static void SetUpTestSuite() {
    window_ = testing_support::openOffscreenWindow(kWidth, kHeight);
    ui_ = std::make_unique<UiRenderer>(*window_);
  }
  static void TearDownTestSuite() {
    ui_.reset();
    window_.reset();
  }
  // A renderer of its own for each test: what it keeps (joined meshes, the
  // shadow map) follows the frames of one test only.
  void SetUp() override {
    Log::shared().clear();
    renderer_ = std::make_unique<Renderer>();
  }
  void TearDown() override { renderer_.reset(); }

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
  static std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<Renderer> renderer_;
};

std::unique_ptr<Window> FrameComposerTest::window_;
std::unique_ptr<UiRenderer> FrameComposerTest::ui_;

Drawn drawnBetween(const ComposedFrames& before, const ComposedFrames& after) {
  if (after.keptShown > before.keptShown) return Drawn::Nothing;
  if (after.sceneRegionDraws > before.sceneRegionDraws) return Drawn::ChangedPart;
  return after.sceneDraws > before.sceneDraws ? Drawn::Whole : Drawn::TheUi;
}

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
  EXPECT_EQ(drawnBetween(before, composer.counts()), change.drawn);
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
        Change{"Nothing", [](Inputs&) {}, Drawn::Nothing},
        Change{"AnItemMoved", [](Inputs& in) { in.frame.items[1].model[3].x += 0.5f; }, Drawn::ChangedPart},
        Change{"AMaterialChanged", [](Inputs& in) { in.frame.items[2].material.baseColour = {0, 1, 0, 1}; }, Drawn::ChangedPart},
        Change{"AnItemWentAway", [](Inputs& in) { in.frame.items.pop_back(); }, Drawn::Whole},
        Change{"AnItemStartedMoving", [](Inputs& in) { in.frame.items[1].moving = true; }, Drawn::ChangedPart},
        Change{"TheCameraTurned",
               [](Inputs& in) { in.frame.camera.rotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)); }, Drawn::Whole},
        Change{"TheSunMoved", [](Inputs& in) { in.frame.lighting.sun.direction = {0.3f, -0.8f, 0.4f}; }, Drawn::Whole},
        Change{"TheSkyChanged", [](Inputs& in) { in.frame.camera.clearColour = {0.9f, 0.4f, 0.2f, 1}; }, Drawn::Whole},
        Change{"ALampCameOn", [](Inputs& in) { in.frame.lighting.pointLights.push_back({{0, 1.5f, 5}, {1, 0.8f, 0.3f}, 2, 6}); },
               Drawn::Whole},
        Change{"TheRenderScaleChanged", [](Inputs& in) { in.renderScale = 0.5f; }, Drawn::Whole},
        Change{"TheDrawableShrank", [](Inputs& in) { in.drawableSizePx = {120, 90}; }, Drawn::Whole},
        Change{"AText", [](Inputs& in) { std::get<UiText>(in.ui[0]).text = "GO"; }, Drawn::TheUi},
        Change{"AButtonPressedUnderThePointer", [](Inputs& in) { button(in).pressed = true; }, Drawn::TheUi},
        Change{"TheFocusCameToAButton", [](Inputs& in) { button(in).focused = true; }, Drawn::TheUi},
        Change{"AButtonSwitchedOff", [](Inputs& in) { button(in).interactable = false; }, Drawn::TheUi}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// An item turning under a still UI is drawn again round itself and its
// shadow only, however the sun falls (a low sun throws the shadow of a
// raised board metres from it), and every frame shows what drawing it whole shows.
TEST_F(FrameComposerTest, ATurningItemIsDrawnAgainOnlyWhereItAndItsShadowFall) {
  for (const glm::vec3 sun : {glm::vec3(-0.55f, -0.72f, 0.25f), glm::vec3(0.9f, -0.45f, 0.0f)}) {
    SCOPED_TRACE(testing::Message() << "sun along " << sun.x << ", " << sun.y << ", " << sun.z);
    FrameComposer composer;
    Inputs in;
    in.frame.lighting.sun.direction = sun;
    in.frame.items[2].model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-2, 2.0f, 8)), glm::vec3(0.9f, 0.05f, 0.9f));
    for (int i = 0; i < 8; ++i) {
      in.frame.items[2].model = glm::rotate(in.frame.items[2].model, 0.3f, glm::vec3(0, 1, 0));
      const ImageRgba shown = compose(composer, in);
      ASSERT_EQ(differingPixels(shown, drawnWhole(in), in.drawableSizePx), 0) << "frame " << i;
    }
    // The first two frames are drawn whole (nothing kept yet, then the first kept frame).
    EXPECT_EQ(composer.counts().sceneRegionDraws, 6u);
  }
}

// Still items are joined into meshes after a while; one that then changes
// leaves its mesh, which is made again: drawn again where that mesh lies too.
TEST_F(FrameComposerTest, AnItemLeavingAJoinedMeshShowsAsDrawnWhole) {
  FrameComposer composer;
  Inputs in;
  for (int i = 0; i < 3; ++i) in.frame.items.push_back(box({1.5f + i, 0.25f, 7}, glm::vec3(0.5f), {0.2f, 0.8f, 0.2f, 1}, 10 + i));
  // Still frames shown from the kept image leave the renderer be: the items
  // join while they are drawn, here turning one of them.
  for (std::uint32_t i = 0; i <= StaticMerge::kStillFrames + 2; ++i) {
    in.frame.items[1].model = glm::rotate(in.frame.items[1].model, 0.2f, glm::vec3(0, 1, 0));
    compose(composer, in);
  }
  ASSERT_GT(renderer_->lastStats().mergedMeshes, 0u);
  const ComposedFrames before = composer.counts();
  in.frame.items[4].model[3].y += 0.3f;
  const ImageRgba shown = compose(composer, in);
  EXPECT_EQ(drawnBetween(before, composer.counts()), Drawn::ChangedPart);
  EXPECT_EQ(differingPixels(shown, drawnWhole(in), in.drawableSizePx), 0);
}

// Where the window cannot be read back, still frames are drawn whole, as
// they look, and the window is never copied from.
TEST_F(FrameComposerTest, AComposerThatKeepsNoFramesDrawsEveryFrameWhole) {
  FrameComposer composer(false);
  Inputs in;
  for (int i = 0; i < 4; ++i) {
    const ImageRgba shown = compose(composer, in);
    ASSERT_EQ(differingPixels(shown, drawnWhole(in), in.drawableSizePx), 0) << "frame " << i;
  }
  EXPECT_EQ(composer.counts().sceneDraws, 4u);
  EXPECT_EQ(composer.counts().keptShown, 0u);
  EXPECT_EQ(composer.counts().sceneRegionDraws, 0u);
}

}  // namespace
}  // namespace engine
