#pragma once

#include <optional>

#include "platform/render/GraphicsQuality.h"

namespace engine {

class Store;

// Which preset the renderer should use: the command line's choice for the
// run, until the player picks one in the settings (a new stored value),
// then the stored one. The command line never changes what is stored.
class QualitySetting {
 public:
  QualitySetting(std::optional<GraphicsQuality> commandLine, const Store& store);

  GraphicsQuality current() const { return current_; }
  // The new preset when the stored choice changed since the last call.
  std::optional<GraphicsQuality> poll(const Store& store);

 private:
  GraphicsQuality current_;
  int lastStored_;
};

}  // namespace engine
