/*
 * Reads the stored frame rate choice and turns a choice into a time budget.
 */
#include "platform/render/FrameRateTarget.h"

#include "platform/store/Store.h"

namespace engine {

FrameRateTarget storedFrameRateTarget(const Store& store) {
  const int stored = store.getInt(kFrameRateTargetKey, static_cast<int>(FrameRateTarget::Sixty));
  // The range check comes before the cast: a stored 3 or -1 gives Sixty. It relies on Sixty being
  // the highest value.
  return stored >= 0 && stored <= static_cast<int>(FrameRateTarget::Sixty) ? static_cast<FrameRateTarget>(stored)
                                                                           : FrameRateTarget::Sixty;
}

std::optional<double> frameBudgetMilliseconds(FrameRateTarget target) {
  switch (target) {
    case FrameRateTarget::Off: return std::nullopt;
    // 1000 / 30, cut to one decimal.
    case FrameRateTarget::Thirty: return 33.3;
    case FrameRateTarget::Sixty: return 16.6;
  }
  return std::nullopt;
}

}  // namespace engine
