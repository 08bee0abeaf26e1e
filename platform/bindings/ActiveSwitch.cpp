/*
 * Registers two methods without arguments that set the owning object active or inactive. Neither
 * toggles, so calling the same one twice asks for the same state again.
 */
#include "platform/bindings/ActiveSwitch.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {
using Reg = Registration<ActiveSwitch>;
}  // namespace

void ActiveSwitch::registerType() {
  Reg("ActiveSwitch", {},
                       {Reg::method("activate", &ActiveSwitch::activate),
                        Reg::method("deactivate", &ActiveSwitch::deactivate)});
}

void ActiveSwitch::activate() { object().setActive(true); }

void ActiveSwitch::deactivate() { object().setActive(false); }

}  // namespace engine
