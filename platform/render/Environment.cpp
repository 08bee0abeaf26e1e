#include "platform/render/Environment.h"

#include "platform/core/Registration.h"

namespace engine {

template <>
struct EnumNames<TimeOfDay> {
  static std::span<const char* const> names() {
    static const char* const n[] = {"day", "night"};
    return n;
  }
};

namespace {
using Reg = Registration<Environment>;
}  // namespace

void Environment::registerType() {
  Reg("Environment", {Reg::field("timeOfDay", &Environment::timeOfDay), Reg::field("fog", &Environment::fog),
                      Reg::field("fogStart", &Environment::fogStartMetres), Reg::field("fogEnd", &Environment::fogEndMetres)});
}
}  // namespace engine
