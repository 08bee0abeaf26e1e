#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/time/Routine.h"

namespace engine {

class Behaviour;
struct GameTime;

// Owns the waiting routines of every behaviour and resumes them once per
// frame when their wait is over.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  void start(Behaviour& owner, Routine routine, const GameTime& time);
  // Resumes every routine whose wait is over; a routine resumes at most once
  // per frame, and one started during this pass waits for the next frame.
  void resumeDue(const GameTime& time);
  void stopOwnedBy(std::uint64_t behaviourId);
  void stopAll();
  std::size_t count() const;

 private:
  struct Entry {
    Routine::Handle handle;
    std::uint64_t ownerId = 0;
    WaitKind kind = WaitKind::NextFrame;
    double resumeAt = 0.0;
    std::uint64_t waitingSinceFrame = 0;
    bool running = false;
    bool stopped = false;
  };
  void arm(Entry& entry, const GameTime& time);
  bool isDue(const Entry& entry, const GameTime& time) const;
  void run(Entry& entry, const GameTime& time);
  void sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
