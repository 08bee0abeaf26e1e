#pragma once

#include <optional>

#include "runtime/render/DynamicResolution.h"

namespace engine {

class Store;

// The render scale of each frame's 3D view: the command line's, fixed for the
// run, when it names one; otherwise the dynamic resolution's for the frame
// rate target the player has stored (a change in the settings holds from the
// next frame).
class RenderScaleSetting {
 public:
  explicit RenderScaleSetting(std::optional<double> commandLine);

  float scaleFor(const Store& store);
  // The time from the previous buffer swap to the one just made.
  void frameShown(double milliseconds) { dynamic_.frameShown(milliseconds); }

 private:
  std::optional<float> fixed_;
  DynamicResolution dynamic_;
};

}  // namespace engine
