/*
 * Closes a loop between a made-up machine and the DynamicResolution controller, then checks where
 * the scale ends up. The machine prices a frame at the current scale, run reports that price
 * through frameShown, and the controller may answer with a new scale for the next frame. The noise
 * comes from a seed kept in the machine, so a test repeats exactly, and a second run on the same
 * machine carries the sequence on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/render/DynamicResolution.h"

namespace {

using engine::DynamicResolution;

// A machine whose frame costs a fixed part plus a part that follows the
// pixel count (the scale squared), with a repeatable jitter of +-`jitter`.
struct Machine {
  double fixedMs;
  double fullScaleMs;  // the pixel part at scale 1
  double jitter = 0.1;
  unsigned seed = 1;

  double frame(float scale) {
    // Unsigned arithmetic wraps, so this step is well defined. The low bits of such a generator
    // repeat quickly, hence the shift below.
    seed = seed * 1103515245u + 12345u;
    // The remainder 0..999 maps to -jitter..+jitter: 0 gives -jitter, 999 gives +jitter.
    const double noise = (static_cast<double>((seed >> 8) % 1000) / 999.0 * 2.0 - 1.0) * jitter;
    return (fixedMs + fullScaleMs * scale * scale) * (1.0 + noise);
  }
};

// Runs `frames` frames; the scales they were drawn at.
std::vector<float> run(DynamicResolution& controller, Machine& machine, int frames) {
  std::vector<float> scales;
  for (int i = 0; i < frames; ++i) {
    // Noted before frameShown, which may change it: the last entry is the scale of the last drawn
    // frame, not of the next one.
    scales.push_back(controller.scale());
    controller.frameShown(machine.frame(controller.scale()));
  }
  return scales;
}

int changes(const std::vector<float>& scales) {
  int count = 0;
  for (std::size_t i = 1; i < scales.size(); ++i) count += scales[i] != scales[i - 1];
  return count;
}

struct SettleCase {
  std::string name;
  Machine machine;
  double budgetMs;
  float lowest;  // the settled scale lies between these
  float highest;
};

std::ostream& operator<<(std::ostream& out, const SettleCase& c) { return out << c.name; }

class Settling : public ::testing::TestWithParam<SettleCase> {};

TEST_P(Settling, SettlesWithinBudgetAndStaysPut) {
  // A copy, since drawing frames advances the machine's seed and the parameter is const.
  SettleCase c = GetParam();
  DynamicResolution controller;
  controller.setBudget(c.budgetMs);
  // The first 300 frames may move the scale; only the 1000 after them must hold still.
  run(controller, c.machine, 300);
  const std::vector<float> settled = run(controller, c.machine, 1000);
  EXPECT_EQ(changes(settled), 0) << "no swinging back and forth under the jitter";
  EXPECT_GE(settled.back(), c.lowest);
  EXPECT_LE(settled.back(), c.highest);
  EXPECT_GE(settled.back(), controller.floor());
  const float s = settled.back();
  // The cost without noise must fit the budget, except at the floor, where nothing is left to give
  // up: 10 + 30 * 0.25 = 17.5 ms is accepted against 16.6.
  EXPECT_TRUE(s >= 1.0f || c.machine.fixedMs + c.machine.fullScaleMs * s * s < c.budgetMs || s == controller.floor())
      << "at " << s << " the typical frame is over budget";
}

INSTANTIATE_TEST_SUITE_P(
    Machines, Settling,
    ::testing::Values(
        // 10 + 30 s^2 <= 16.6 at s <= 0.47: the floor holds.
        SettleCase{"TooSlowEvenAtTheFloorStaysAtTheFloor", {10.0, 30.0}, 16.6, 0.5f, 0.5f},
        // 2 + 30 s^2 <= 16.6 * 0.85 at about s = 0.62.
        SettleCase{"PixelBoundSettlesInBetween", {2.0, 30.0}, 16.6, 0.55f, 0.7f},
        SettleCase{"FastEnoughStaysAtFullScale", {2.0, 8.0}, 16.6, 1.0f, 1.0f},
        SettleCase{"ThirtyFramesGivesMorePixels", {2.0, 30.0}, 33.3, 0.9f, 1.0f},
        SettleCase{"NoisyMachineStillSettles", {2.0, 30.0, 0.25}, 16.6, 0.5f, 0.7f}),
    [](const auto& info) { return info.param.name; });

TEST(DynamicResolutionTest, WithoutABudgetItDrawsAtFullScaleWhateverTheFramesTake) {
  DynamicResolution controller;
  Machine slow{40.0, 40.0};
  EXPECT_EQ(changes(run(controller, slow, 100)), 0);
  EXPECT_EQ(controller.scale(), 1.0f);

  controller.setBudget(16.6);
  // Even at half scale this machine needs 40 + 40 * 0.25 = 50 ms, so the scale has to fall all the
  // way.
  run(controller, slow, 20);
  EXPECT_EQ(controller.scale(), controller.floor());
  controller.setBudget(std::nullopt);
  EXPECT_EQ(controller.scale(), 1.0f) << "switching the target off restores full resolution at once";
}

TEST(DynamicResolutionTest, ASustainedSlowdownDropsTheScaleWithinAFewFrames) {
  DynamicResolution controller;
  controller.setBudget(16.6);
  Machine machine{2.0, 10.0, 0.05};
  run(controller, machine, 200);
  ASSERT_EQ(controller.scale(), 1.0f);

  machine.fullScaleMs = 40.0;  // a heavier view comes into sight
  // The fifth entry was chosen after four slow frames, so the drop must come by then.
  const std::vector<float> after = run(controller, machine, 5);
  EXPECT_LT(after.back(), 1.0f) << "reacted within " << after.size() << " frames";
  run(controller, machine, 300);
  EXPECT_LE(2.0 + 40.0 * controller.scale() * controller.scale(), 16.6);
}

TEST(DynamicResolutionTest, ASingleHitchLeavesTheScaleAlone) {
  DynamicResolution controller;
  controller.setBudget(16.6);
  Machine machine{2.0, 10.0, 0.0};
  run(controller, machine, 100);
  for (int i = 0; i < 20; ++i) {
    // Ten such frames average (120 + 9 * 12) / 10 = 22.8 ms, over the budget, so a plain mean
    // would wrongly lower the scale.
    controller.frameShown(i % 10 == 0 ? 120.0 : 12.0);
    EXPECT_EQ(controller.scale(), 1.0f) << "frame " << i;
  }
}

TEST(DynamicResolutionTest, ClimbsBackWhenTheLoadGoesAndNeverBelowTheFloor) {
  DynamicResolution controller(0.6f);
  controller.setBudget(16.6);
  Machine machine{30.0, 30.0, 0.0};
  const std::vector<float> loaded = run(controller, machine, 100);
  for (float s : loaded) EXPECT_GE(s, 0.6f - 1e-6f);
  EXPECT_FLOAT_EQ(controller.scale(), 0.6f);

  machine = {2.0, 8.0, 0.0};
  // The full climb from 0.6 to 1 has to fit into two windows and one frame.
  run(controller, machine, 2 * DynamicResolution::kWindowFrames + 1);
  EXPECT_EQ(controller.scale(), 1.0f);
}

}  // namespace
