/*
 * Moves and turns an object at constant rates, and registers the type with its three fields under
 * the names given as strings, which differ from the member names.
 */
#include "platform/motion/ConstantMotion.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

template <>
struct EnumNames<Space> {
  static std::span<const char* const> names() {
    static const char* const n[] = {"self", "world"};
    return n;
  }
};

namespace {
using Reg = Registration<ConstantMotion>;
}  // namespace

void ConstantMotion::registerType() {
  Reg("ConstantMotion", {Reg::field("velocity", &ConstantMotion::velocityMetresPerSecond),
                                          Reg::field("angularVelocity", &ConstantMotion::angularVelocityDegreesPerSecond),
                                          Reg::field("space", &ConstantMotion::space)});
}


void ConstantMotion::update() {
  const float dt = world().time().deltaSeconds;
  // Translation comes first, so in Space::Self it follows the heading from before this frame's
  // turn. At 3 m/s and 90 degrees/s, a dt of 0.02 gives 0.06 m and 1.8 degrees.
  transform().translate(velocityMetresPerSecond * dt, space);
  transform().rotate(angularVelocityDegreesPerSecond * dt, space);
}

}  // namespace engine
