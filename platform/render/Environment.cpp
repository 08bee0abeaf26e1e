/*
 * Registers the environment component's fields by name and finds the one environment that applies
 * to a world.
 */
#include "platform/render/Environment.h"

#include "platform/core/World.h"
#include "platform/core/Registration.h"

namespace engine {

template <>
struct EnumNames<TimeOfDay> {
  // The names follow the order of TimeOfDay's values, so a new value needs its name at the
  // matching place.
  static std::span<const char* const> names() {
    static const char* const n[] = {"day", "dusk", "night"};
    return n;
  }
};

namespace {
using Reg = Registration<Environment>;
}  // namespace

const Environment* Environment::live(const World& world) {
  const Environment* found = nullptr;
  for (const SceneObject* o : world.objects()) {
    if (!o->activeInHierarchy() || o->isBeingDestroyed()) continue;
    // A later match overwrites an earlier one, so the loop must not stop at the first.
    if (const Environment* e = o->getComponent<Environment>(); e && e->enabled()) found = e;
  }
  return found;
}

void Environment::registerType() {
  Reg("Environment", {Reg::field("timeOfDay", &Environment::timeOfDay), Reg::field("fog", &Environment::fog),
                      Reg::field("fogStart", &Environment::fogStartMetres), Reg::field("fogEnd", &Environment::fogEndMetres)});
}
}  // namespace engine
