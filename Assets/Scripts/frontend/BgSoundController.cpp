#include "Assets/Scripts/frontend/BgSoundController.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<BgSoundController>;
}  // namespace

void BgSoundController::registerType() {
  Reg("BgSoundController");
}


BgSoundController* BgSoundController::instance = nullptr;

void BgSoundController::awake() {
  if (instance && instance != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  world().dontDestroyOnLoad(object());
}

void BgSoundController::onDestroy() {
  // Only the end of the world removes the kept object; a later world starts afresh.
  if (instance == this) instance = nullptr;
}
