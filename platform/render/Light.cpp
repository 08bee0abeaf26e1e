/*
 * Registers the light component's fields and gives its kinds their text names.
 */
#include "platform/render/Light.h"

#include "platform/core/Registration.h"

namespace engine {

// The names must keep the enumerators' order: "spot" is at index 2, as LightKind::Spot is 2.
template <>
struct EnumNames<LightKind> {
  static std::span<const char* const> names() {
    static const char* const n[] = {"directional", "point", "spot"};
    return n;
  }
};

namespace {
using Reg = Registration<Light>;
}  // namespace

void Light::registerType() {
  Reg("Light", {Reg::field("kind", &Light::kind), Reg::field("colour", &Light::colour),
                Reg::field("intensity", &Light::intensity), Reg::field("range", &Light::rangeMetres),
                Reg::field("spotAngle", &Light::spotAngleDegrees)});
}

}  // namespace engine
