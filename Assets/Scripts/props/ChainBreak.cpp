/*
 * Fails the level when a joint breaks, through the world's shared GameConstants, and logs the
 * force.
 */
#include "Assets/Scripts/props/ChainBreak.h"

#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/log/DecimalText.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<ChainBreak>;
}  // namespace

void ChainBreak::registerType() {
  Reg("ChainBreak");
}

void ChainBreak::onJointBreak(float breakForce) {
  // Only raised here, never lowered, so a later break leaves the level failed.
  GameConstants::of(world()).isLevelFail = true;
  engine::Log::shared().info("chain broke: " + engine::DecimalText::plain(breakForce));
}
