#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "runtime/app/SceneView.h"
#include "runtime/image/Screenshot.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/OffscreenWindow.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Every shipped level as the window draws it a second into play: with its
// still items joined into meshes, the picture must be the one drawn item by
// item, and the level's still scenery must indeed be joined.
class JoinedLevelView : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { window_ = engine::testing_support::openOffscreenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { window_.reset(); }

  static engine::ImageRgba draw(engine::Renderer& renderer, const engine::FrameView& frame, std::uint32_t times) {
    for (std::uint32_t i = 0; i < times; ++i) renderer.render(frame, {kWidth, kHeight});
    return engine::Screenshot::readBackBuffer({kWidth, kHeight});
  }

  static std::unique_ptr<engine::Window> window_;
};

std::unique_ptr<engine::Window> JoinedLevelView::window_;

TEST_P(JoinedLevelView, DrawsThePictureOfItsItems) {
  engine::Log::shared().clear();
  engine::WorldSettings settings;
  settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
  engine::World world(settings);
  LevelManager::setLaunchTestMode(world, LevelManager::TestMode{GetParam(), 1});
  ASSERT_TRUE(world.loadSceneNow("GamePlay"));
  world.advance(1.0f, 1.0f / 60.0f);
  engine::FrameView frame;
  engine::SceneView().build(world, frame);

  engine::RendererSettings itemByItem = engine::RendererSettings::forQuality(engine::GraphicsQuality::Medium);
  itemByItem.mergeStillItems = false;
  engine::Renderer plain(itemByItem);
  // The second frame: the first makes the textures.
  const engine::ImageRgba expected = draw(plain, frame, 2);
  engine::Renderer joined(engine::RendererSettings::forQuality(engine::GraphicsQuality::Medium));
  const engine::ImageRgba picture = draw(joined, frame, engine::StaticMerge::kStillFrames + 1);
  EXPECT_GT(joined.lastStats().mergedItems, frame.items.size() / 2) << "of " << frame.items.size() << " items";

  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* a = picture.at(x, y);
      const std::uint8_t* b = expected.at(x, y);
      const int difference = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      differing += difference > 2 ? 1 : 0;
    }
  }
  // Vertices moved into the world on the CPU round a little differently: an edge pixel here and there.
  EXPECT_LE(differing, kWidth * kHeight / 1000) << differing << " pixels differ";
}

// Levels 1 to 60: every level the game ships.
INSTANTIATE_TEST_SUITE_P(EveryLevel, JoinedLevelView, ::testing::Range(1, 61),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
