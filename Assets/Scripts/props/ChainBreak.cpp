#include "Assets/Scripts/props/ChainBreak.h"

#include <array>
#include <charconv>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<ChainBreak>;

// The shortest text that reads back as `value`, without an exponent.
std::string plainDecimal(float value) {
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed).ptr;
  return std::string(buffer.data(), end);
}
}  // namespace

void ChainBreak::registerType() {
  Reg("ChainBreak");
}

void ChainBreak::onJointBreak(float breakForce) {
  GameConstants::of(world()).isLevelFail = true;
  engine::Log::shared().info("chain broke: " + plainDecimal(breakForce));
}
