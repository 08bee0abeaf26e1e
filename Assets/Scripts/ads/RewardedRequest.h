#pragma once

#include <cstdint>

#include "mediation/MediationSdk.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

// Asks the advertising service for a rewarded ad on behalf of `owner`, with
// two of its methods as the success and failure callbacks. The service
// outlives scenes and may grant a reward after the owner's scene has ended,
// so the callbacks find the owner by id and do nothing once it is gone.
// Without a service nothing can be shown: the failure runs at once, as when
// no ad is ready.
template <class Owner>
void requestRewarded(Owner& owner, void (Owner::*success)(), void (Owner::*failure)()) {
  engine::World& world = owner.world();
  MediationSdk* service = MediationSdk::instance(world);
  if (!service) {
    (owner.*failure)();
    return;
  }
  const std::uint64_t id = owner.id();
  auto onOwner = [&world, id](void (Owner::*step)()) {
    return [&world, id, step] {
      if (auto* live = dynamic_cast<Owner*>(world.findComponent(id))) (live->*step)();
    };
  };
  service->ShowRewarded(onOwner(success), onOwner(failure));
}
