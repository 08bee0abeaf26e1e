/*
 * Holds delayed calls as a behaviour id and a method name instead of pointers, and looks both up
 * again when the call is due, so a behaviour destroyed in the meantime is skipped. schedule checks
 * the method and stores the call; runDue takes the due calls out of the list, sorts them and runs
 * them.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/time/GameTime.h"
#include "platform/log/Log.h"
#include "platform/types/TypeInfo.h"
#include "platform/core/World.h"

namespace engine {

bool Scheduler::schedule(Behaviour& behaviour, const std::string& method, float delaySeconds) {
  const TypeInfo* type = behaviour.type();
  const MethodInfo* info = type ? type->findMethod(method) : nullptr;
  if (!info || info->argKind != ArgKind::None) {
    Log::shared().error("cannot schedule '" + method + "' on " + behaviour.typeName() + " of '" +
                        behaviour.object().name() + "': no such method without arguments");
    return false;
  }
  // A negative delay counts as zero: -3 requested at 10.0 is due at 10.0.
  const double due = world_.time().scaledSeconds + std::max(0.0f, delaySeconds);
  calls_.push_back({due, nextSequence_++, behaviour.id(), method});
  return true;
}

void Scheduler::runDue(double scaledNowSeconds) {
  const std::uint64_t requestedBefore = nextSequence_;
  std::vector<Call> due;
  // Due calls leave the list before any of them runs, so a method that schedules or cancels cannot
  // disturb the loop below.
  std::erase_if(calls_, [&](Call& c) {
    if (c.dueSeconds > scaledNowSeconds + kDueToleranceSeconds || c.sequence >= requestedBefore) return false;
    due.push_back(std::move(c));
    return true;
  });
  // Calls due at 5.0 (sequence 3), 5.0 (sequence 1) and 4.5 (sequence 7) run in the order 7, 1, 3.
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.dueSeconds != b.dueSeconds ? a.dueSeconds < b.dueSeconds : a.sequence < b.sequence;
  });
  for (const Call& call : due) {
    // The target may have been destroyed by an earlier call of this batch.
    Component* target = world_.findComponent(call.behaviourId);
    if (!target) continue;
    if (const MethodInfo* m = target->type()->findMethod(call.method)) m->call(*target, MethodArg{});
  }
}

void Scheduler::cancel(std::uint64_t behaviourId, const std::string& method) {
  // The same method may be pending several times; all those requests are dropped.
  std::erase_if(calls_, [&](const Call& c) { return c.behaviourId == behaviourId && c.method == method; });
}

void Scheduler::cancelAll(std::uint64_t behaviourId) {
  std::erase_if(calls_, [&](const Call& c) { return c.behaviourId == behaviourId; });
}

bool Scheduler::isPending(std::uint64_t behaviourId, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.behaviourId == behaviourId && c.method == method; });
}

}  // namespace engine
