#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A component with callbacks. The engine runs them in this order (see
// docs/engine.md): awake once when the object is first active in the
// hierarchy; onEnable whenever it becomes active and enabled; start once
// before its first update; then per frame fixedUpdate (per fixed step),
// physics events, update, scheduled calls, routines, lateUpdate, the
// animator's IK pass; onDisable / onDestroy when it goes.
class Behaviour : public Component {
 public:
  Behaviour* asBehaviour() override { return this; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onJointBreak(float /*breakForce*/) {}
  virtual void onAnimatorIK(int /*layer*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  bool hasStarted() const { return started_; }

  // Runs the registered public method `method` of this behaviour after
  // `delaySeconds` of scaled time. Every request is its own call.
  void invoke(const std::string& method, float delaySeconds);
  void cancelInvoke(const std::string& method);
  void cancelInvoke();
  bool isInvoking(const std::string& method) const;

  // Runs a coroutine until its first wait; it then resumes after each wait.
  // It ends when this object is deactivated or destroyed.
  void startRoutine(Routine routine);
  void stopAllRoutines();

 protected:
  void onLiveChanged(bool live) override;

 private:
  friend class World;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace engine
