#include "Assets/Scripts/props/LookAtMe.h"

#include "Assets/Scripts/GamePlayManager.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<LookAtMe>;
const Reg registration("LookAtMe", {Reg::field("gpm", &LookAtMe::gpm)});
}  // namespace
