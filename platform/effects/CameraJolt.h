#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace engine {

// A short, dying shake of its object (a camera) after each jolt(): the
// object swings sideways and up by at most `amplitudeMetres`, `cyclesPerSecond`
// times a second, and comes to rest after `seconds`. The shake is laid over
// wherever the object is placed: it runs after the behaviours placed before
// it on the object (a follow camera), which set the pose afresh each frame,
// and shakes round its last resting place when nobody has. It counts scaled time,
// so a pause holds it.
class CameraJolt : public Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  float amplitudeMetres = 0.14f;
  float cyclesPerSecond = 14.0f;
  float seconds = 0.3f;

  // Starts the shake again from its strongest.
  void jolt();
  void lateUpdate() override;

  // The shake's offset `elapsedSeconds` into it, in the object's right and up
  // directions (metres); zero once it is over.
  Vec2 offsetAt(float elapsedSeconds) const;

 private:
  float elapsed_ = 0.0f;
  bool shaking_ = false;
  Vec3 rest_{0.0f};
  Vec3 written_{0.0f};
};

}  // namespace engine
