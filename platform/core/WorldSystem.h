#pragma once

namespace engine {

class World;

// A part of the engine that takes part in the frame loop (physics, audio,
// the SDK simulators). Systems run in the order they were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Before any behaviour of the frame runs (SDK events are raised here).
  virtual void beginFrame(World& /*world*/) {}
  // After the fixedUpdate callbacks of one fixed step.
  virtual void fixedStep(World& /*world*/, float /*dtSeconds*/) {}
  // After the frame's callbacks, before destroyed objects are removed.
  virtual void endFrame(World& /*world*/) {}
};

}  // namespace engine
