/*
 * Keeps coroutines in a list and resumes each one when the frame or clock it waits for arrives.
 * start resumes a new routine at once; run then either marks it finished or has arm record its
 * next wait, which resumeDue checks through isDue in later frames. Stopping only sets a flag,
 * because a routine may start or stop others while it executes; sweep destroys the flagged frames
 * once no entry is running.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/time/GameTime.h"

namespace engine {

RoutineRunner::~RoutineRunner() { stopAll(); }

void RoutineRunner::start(Behaviour& owner, Routine routine, const GameTime& time) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  auto entry = std::make_unique<Entry>();
  entry->handle = handle;
  entry->ownerId = owner.id();
  // Entries are held by pointer, so this reference stays valid when the routine itself starts
  // another and the list grows.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  run(ref, time);
  sweep();
}

void RoutineRunner::arm(Entry& entry, const GameTime& time) {
  const auto& promise = entry.handle.promise();
  entry.kind = promise.waitKind;
  entry.waitingSinceFrame = time.frame;
  // A wait of 2 seconds armed at 10.0 on the chosen clock resumes at 12.0.
  const double now = entry.kind == WaitKind::RealSeconds ? time.realSeconds : time.scaledSeconds;
  entry.resumeAt = now + promise.waitSeconds;
}

bool RoutineRunner::isDue(const Entry& entry, const GameTime& time) const {
  // The frame test holds back even a zero-second wait armed in frame 7 until frame 8.
  if (entry.stopped || entry.running || entry.waitingSinceFrame >= time.frame) return false;
  switch (entry.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledSeconds: return time.scaledSeconds + kDueToleranceSeconds >= entry.resumeAt;
    case WaitKind::RealSeconds: return time.realSeconds + kDueToleranceSeconds >= entry.resumeAt;
  }
  return false;
}

void RoutineRunner::run(Entry& entry, const GameTime& time) {
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  if (entry.handle.done()) {
    entry.stopped = true;
  } else {
    arm(entry, time);
  }
}

void RoutineRunner::resumeDue(const GameTime& time) {
  // Routines started during this pass are appended and left for next frame.
  const std::size_t count = entries_.size();
  // While an entry runs, sweep returns early, so nested stops cannot shorten the list and indexes
  // below count stay valid.
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (isDue(entry, time)) run(entry, time);
  }
  sweep();
}

void RoutineRunner::stopOwnedBy(std::uint64_t behaviourId) {
  for (auto& entry : entries_) {
    if (entry->ownerId == behaviourId) entry->stopped = true;
  }
  sweep();
}

void RoutineRunner::stopAll() {
  for (auto& entry : entries_) entry->stopped = true;
  sweep();
}

std::size_t RoutineRunner::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::sweep() {
  // A routine that stops itself (by deactivating its own object) is still on
  // the stack: its frame is destroyed once it has suspended.
  if (std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->running; })) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    if (!e->stopped) return false;
    e->handle.destroy();
    return true;
  });
}

}  // namespace engine
