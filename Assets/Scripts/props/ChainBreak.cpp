#include "Assets/Scripts/props/ChainBreak.h"

#include <array>
#include <charconv>
#include <string>

#include "Assets/Scripts/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<ChainBreak>;
const Reg registration("ChainBreak");

// The shortest text that reads back as `value`, without an exponent.
std::string plainDecimal(float value) {
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed).ptr;
  return std::string(buffer.data(), end);
}
}  // namespace

void ChainBreak::onJointBreak(float breakForce) {
  GameConstants::isLevelFail = true;
  engine::Log::shared().info("chain broke: " + plainDecimal(breakForce));
}
