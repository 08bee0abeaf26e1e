/*
 * Registers a component that holds one reference, gpm, and does nothing with it here.
 */
#include "Assets/Scripts/props/LookAtMe.h"

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<LookAtMe>;
}  // namespace

void LookAtMe::registerType() {
  Reg("LookAtMe", {Reg::field("gpm", &LookAtMe::gpm)});
}
