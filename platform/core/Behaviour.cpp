/*
 * Forwards a behaviour's delayed calls and coroutines to the world's scheduler and routines, and
 * turns live changes into callbacks. Cancelling and queries go by component id, so they concern
 * this behaviour's entries alone.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/World.h"

namespace engine {

void Behaviour::invoke(const std::string& method, float delaySeconds) {
  world().scheduler().schedule(*this, method, delaySeconds);
}

void Behaviour::cancelInvoke(const std::string& method) { world().scheduler().cancel(id(), method); }

void Behaviour::cancelInvoke() { world().scheduler().cancelAll(id()); }

bool Behaviour::isInvoking(const std::string& method) const {
  return world().scheduler().isPending(id(), method);
}

void Behaviour::startRoutine(Routine routine) { world().routines().start(*this, std::move(routine), world().time()); }

void Behaviour::stopAllRoutines() { world().routines().stopOwnedBy(id()); }

// An override that does not call this one loses these onEnable and onDisable calls.
void Behaviour::onLiveChanged(bool live) {
  if (live) {
    onEnable();
  } else {
    onDisable();
  }
}

}  // namespace engine
