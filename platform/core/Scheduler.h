#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class World;

// Scheduled calls: a behaviour's own registered method, by name, after a
// delay of scaled time. Calls due in a frame run in due-time order (ties in
// request order); one requested while the calls run waits for the next frame.
class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}

  // False (with an error line) when the behaviour's type has no such method.
  bool schedule(Behaviour& behaviour, const std::string& method, float delaySeconds);
  void runDue(double scaledNowSeconds);
  void cancel(std::uint64_t behaviourId, const std::string& method);
  void cancelAll(std::uint64_t behaviourId);
  bool isPending(std::uint64_t behaviourId, const std::string& method) const;
  std::size_t pendingCount() const { return calls_.size(); }

 private:
  struct Call {
    double dueSeconds;
    std::uint64_t sequence;
    std::uint64_t behaviourId;
    std::string method;
  };
  World& world_;
  std::vector<Call> calls_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
