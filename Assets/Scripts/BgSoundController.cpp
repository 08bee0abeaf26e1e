#include "Assets/Scripts/BgSoundController.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<BgSoundController>;
const Reg registration("BgSoundController");
}  // namespace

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
