#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

// A behaviour that writes every callback it gets, as "Name:callback", into
// one shared timeline, so tests can assert on the engine's order of calls.
class Recorder : public engine::Behaviour {
 public:
  static std::vector<std::string>& timeline();

  std::string label() const { return object().name(); }
  void note(const std::string& what) { timeline().push_back(label() + ":" + what); }

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void fixedUpdate() override { note("fixed"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  // Targets of scheduled calls.
  void ping() { note("ping"); }
  void pong() { note("pong"); }
  void chainZero();
};

// Lines of the timeline that start with `prefix` (e.g. "A:"), in order.
std::vector<std::string> linesOf(const std::string& prefix);
