#include "runtime/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Frames over budget among these, the majority, drop the scale.
constexpr std::size_t kDropFrames = 3;
// What a drop aims at, and what a raise must be predicted to stay under: a
// share of the budget, so that the machine's noise does not cross it at once.
constexpr double kDropAim = 0.85;
constexpr double kRaiseCeiling = 0.85;
// The frame time a raise is judged by: a high share of the window, not its
// middle, so that the raised scale keeps its slow frames in budget too.
constexpr double kRaiseQuantile = 0.9;

float wholeStepsDown(float scale) { return std::floor(scale / DynamicResolution::kStep + 1e-3f) * DynamicResolution::kStep; }
}  // namespace

DynamicResolution::DynamicResolution(float floorScale) : floor_(std::clamp(wholeStepsDown(floorScale), kStep, 1.0f)) {}

void DynamicResolution::setBudget(std::optional<double> budgetMilliseconds) {
  if (budgetMilliseconds == budgetMs_) return;
  budgetMs_ = budgetMilliseconds;
  changeTo(1.0f);
}

void DynamicResolution::frameShown(double milliseconds) {
  if (!budgetMs_) return;
  frames_[next_] = milliseconds;
  next_ = (next_ + 1) % kWindowFrames;
  ++framesAtScale_;
  const double budget = *budgetMs_;

  if (framesAtScale_ >= kDropFrames && scale_ > floor_) {
    const double typical = recent(kDropFrames, 0.5);
    if (typical > budget) {
      const float aimed = scale_ * static_cast<float>(std::sqrt(kDropAim * budget / typical));
      changeTo(std::clamp(wholeStepsDown(std::min(aimed, scale_ - kStep)), floor_, 1.0f));
      return;
    }
  }
  if (framesAtScale_ >= kWindowFrames && scale_ < 1.0f) {
    // The largest scale whose predicted time leaves the headroom.
    const double slow = recent(kWindowFrames, kRaiseQuantile);
    float raised = scale_;
    for (float candidate = scale_ + kStep; candidate <= 1.0f + 1e-3f; candidate += kStep) {
      const double growth = (candidate / scale_) * (candidate / scale_);
      if (slow * growth >= kRaiseCeiling * budget) break;
      raised = candidate;
    }
    if (raised > scale_) changeTo(raised);
  }
}

void DynamicResolution::changeTo(float scale) {
  scale_ = std::min(1.0f, std::round(scale / kStep) * kStep);
  framesAtScale_ = 0;
}

double DynamicResolution::recent(std::size_t count, double fraction) const {
  std::vector<double> times;
  times.reserve(count);
  for (std::size_t i = 1; i <= count; ++i) times.push_back(frames_[(next_ + kWindowFrames - i) % kWindowFrames]);
  std::sort(times.begin(), times.end());
  return times[static_cast<std::size_t>(fraction * static_cast<double>(count - 1) + 0.5)];
}

}  // namespace engine
