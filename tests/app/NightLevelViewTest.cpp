/*
 * Loads level 50 in the gameplay scene, advances it one second and builds a single FrameView. The
 * test draws that frame as it is, then draws copies with one kind of light removed, and measures
 * how much of the picture the missing lights had brightened. The window opened for the suite must
 * exist before anything is drawn, since each draw makes a renderer and reads the back buffer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "runtime/app/SceneView.h"
#include "runtime/image/Screenshot.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/OffscreenWindow.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The night level of the real gameplay scene as the window draws it, with
// and without its lights: what each kind of light adds to the picture.
class NightLevelView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = engine::testing_support::openOffscreenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { window_.reset(); }

  NightLevelView() {
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    // Chosen before the scene loads, so that the level is known when the scene's objects start.
    LevelManager::setLaunchTestMode(*world, LevelManager::TestMode{50, 1});
    EXPECT_TRUE(world->loadSceneNow("GamePlay"));
    world->advance(1.0f, 1.0f / 60.0f);
    engine::SceneView view;
    view.build(*world, frame);
  }
  ~NightLevelView() override {
    world.reset();
  }

  static engine::ImageRgba draw(const engine::FrameView& f) {
    // A new renderer for each picture, so nothing kept from an earlier frame can leak into the
    // comparison.
    engine::Renderer renderer(engine::RendererSettings::forQuality(engine::GraphicsQuality::Medium));
    renderer.render(f, {kWidth, kHeight});
    return engine::Screenshot::readBackBuffer({kWidth, kHeight});
  }

  // The share of the picture that `lit` shows clearly brighter than `unlit`.
  static double brightened(const engine::ImageRgba& lit, const engine::ImageRgba& unlit) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The sum of three channels, from 0 to 765.
        const int a = lit.at(x, y)[0] + lit.at(x, y)[1] + lit.at(x, y)[2];
        const int b = unlit.at(x, y)[0] + unlit.at(x, y)[1] + unlit.at(x, y)[2];
        // A margin of 30 on the sum is 10 per channel on average: 130 against 100 doesn't count,
        // 131 does. Small rounding differences stay below it.
        n += a > b + 30 ? 1 : 0;
      }
    }
    return static_cast<double>(n) / (kWidth * kHeight);
  }

  static std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::World> world;
  engine::FrameView frame;
};

std::unique_ptr<engine::Window> NightLevelView::window_;

TEST_F(NightLevelView, TheHeadlightsAndTheLampsLightTheLot) {
  ASSERT_EQ(frame.lighting.spotLights.size(), 2u) << "the car's headlights";
  ASSERT_GE(frame.lighting.pointLights.size(), 5u) << "the tail-lights and the lamps";
  const engine::ImageRgba all = draw(frame);

  // A copy, so the original frame keeps its lights for the next comparison.
  engine::FrameView noHeadlights = frame;
  noHeadlights.lighting.spotLights.clear();
  // One hundredth of 320 x 180 pixels is 576.
  EXPECT_GT(brightened(all, draw(noHeadlights)), 0.01) << "the beams show on the lane ahead";

  engine::FrameView noLamps = frame;
  // Clears all the point lights, so the tail-lights go out together with the lamps.
  noLamps.lighting.pointLights.clear();
  EXPECT_GT(brightened(all, draw(noLamps)), 0.01) << "pools of lamp light";

  // The night sky: the picture's top row is dark.
  int top = 0;
  for (int x = 0; x < kWidth; ++x) top += all.at(x, 0)[0] + all.at(x, 0)[1] + all.at(x, 0)[2];
  // The average sum of a pixel in the row, so the limit means a mean channel value below 80 of
  // 255.
  EXPECT_LT(top / kWidth, 3 * 80);
}

}  // namespace
