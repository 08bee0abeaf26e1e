#pragma once

#include <coroutine>
#include <utility>

namespace engine {

// What a routine waits for before it resumes.
struct WaitSeconds {
  float seconds;  // of scaled time: held while the time scale is 0
};
struct WaitRealSeconds {
  float seconds;  // of real time: runs on while the game is paused
};
struct WaitNextFrame {};

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds };

// A waiting routine written as a C++ coroutine:
//   Routine refresh() { while (!stop) { ...; co_await WaitSeconds{0.2f}; } }
// Started with Behaviour::startRoutine, which runs it up to its first wait.
class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::NextFrame;
    float waitSeconds = 0.0f;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w) { return wait(WaitKind::ScaledSeconds, w.seconds); }
    std::suspend_always await_transform(WaitRealSeconds w) { return wait(WaitKind::RealSeconds, w.seconds); }
    std::suspend_always await_transform(WaitNextFrame) { return wait(WaitKind::NextFrame, 0.0f); }

   private:
    std::suspend_always wait(WaitKind kind, float seconds) {
      waitKind = kind;
      waitSeconds = seconds;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to the routine runner.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
