#pragma once

#include "platform/core/Component.h"

namespace engine {

// The ears of the scene: with no enabled listener nothing is heard.
class AudioListener : public Component {
 public:
  static void registerType();

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace engine
