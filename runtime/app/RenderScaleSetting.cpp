/*
 * Picks between a fixed render scale and the dynamic one, whose frame budget is set again from the
 * store before each read.
 */
#include "runtime/app/RenderScaleSetting.h"

#include "platform/render/FrameRateTarget.h"

namespace engine {

RenderScaleSetting::RenderScaleSetting(std::optional<double> commandLine) {
  if (commandLine) fixed_ = static_cast<float>(*commandLine);
}

float RenderScaleSetting::scaleFor(const Store& store) {
  if (fixed_) return *fixed_;
  dynamic_.setBudget(frameBudgetMilliseconds(storedFrameRateTarget(store)));
  return dynamic_.scale();
}

}  // namespace engine
