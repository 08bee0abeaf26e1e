#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/ButtonBinding.h"

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale };

struct Keyframe {
  float timeSeconds = 0.0f;
  // Position or scale, or Euler angles in degrees for rotation.
  Vec3 value{0.0f};
};

// Keys of one local property of the animator's object or of a descendant
// (named by its path below the animator's object; empty for the object itself).
struct AnimationTrack {
  std::string target;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keys;
};

// A call made when the clip's playback passes `timeSeconds` (each pass of a
// looping clip; at entry for time 0): a scene binding of a public method.
struct AnimationEvent {
  float timeSeconds = 0.0f;
  ButtonBinding call;
};

// A state of an animator: plays while every condition holds; the first
// clip (in list order) whose conditions all hold is the one that plays.
struct AnimationClip {
  std::string name;
  // Bool parameters and the values they must have, "complete": true.
  std::vector<std::pair<std::string, bool>> conditions;
  bool loop = true;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  // The last key or event.
  float lengthSeconds() const;
  // The events in the played span (fromSeconds, toSeconds] of state time,
  // which may cover several passes of a looping clip, in playing order.
  std::vector<const AnimationEvent*> eventsBetween(float fromSeconds, float toSeconds) const;
};

}  // namespace engine
