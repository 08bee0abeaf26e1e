/*
 * Simulates runs of frames with fixed durations and checks the render scale that
 * RenderScaleSetting asks for. The frame rate target is read from the store on each scaleFor call,
 * so a change there takes effect without a new object. A scale given to the constructor overrides
 * both.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/FrameRateTarget.h"
#include "platform/store/Store.h"
#include "runtime/app/RenderScaleSetting.h"
#include "tests/common/ScratchFolder.h"

namespace {

using engine::FrameRateTarget;
using engine::kFrameRateTargetKey;
using engine::RenderScaleSetting;

class RenderScaleSettingTest : public ::testing::Test {
 protected:
  // Frames of `milliseconds` each; the scale asked for after them.
  float afterFrames(RenderScaleSetting& setting, double milliseconds, int frames = 40) {
    // Follows the order of a real frame: ask for the scale, then report how long the frame took.
    for (int i = 0; i < frames; ++i) {
      setting.scaleFor(store);
      setting.frameShown(milliseconds);
    }
    return setting.scaleFor(store);
  }

  test_support::ScratchFolder scratch_{"render-scale"};
  engine::Store store{scratch_ / "progress.store"};
};

TEST_F(RenderScaleSettingTest, WithNothingStoredSlowFramesLowerTheScaleUntilThePlayerSwitchesItOff) {
  RenderScaleSetting setting(std::nullopt);
  // 25 ms is 40 frames a second, short of the 60 that need about 16.7 ms.
  EXPECT_LT(afterFrames(setting, 25.0), 1.0f);
  store.setInt(kFrameRateTargetKey, static_cast<int>(FrameRateTarget::Off));
  EXPECT_EQ(setting.scaleFor(store), 1.0f);
  EXPECT_EQ(afterFrames(setting, 25.0), 1.0f);
}

TEST_F(RenderScaleSettingTest, ThirtyFramesASecondKeepsFullScaleForFramesThatMissSixty) {
  store.setInt(kFrameRateTargetKey, static_cast<int>(FrameRateTarget::Thirty));
  RenderScaleSetting setting(std::nullopt);
  // Thirty frames a second allow about 33.3 ms, so 25 ms fits and 45 ms doesn't.
  EXPECT_EQ(afterFrames(setting, 25.0), 1.0f);
  EXPECT_LT(afterFrames(setting, 45.0), 1.0f);
}

TEST_F(RenderScaleSettingTest, TheCommandLinesScaleHoldsWhateverIsStoredAndHoweverSlowTheFrames) {
  RenderScaleSetting setting(0.75);
  EXPECT_FLOAT_EQ(afterFrames(setting, 100.0), 0.75f);
  RenderScaleSetting full(1.0);
  EXPECT_FLOAT_EQ(afterFrames(full, 100.0), 1.0f);
}

}  // namespace
