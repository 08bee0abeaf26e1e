/*
 * Reads animation clips from scene JSON and plays them on the transforms below the animator's
 * object. On each step the bool parameters select a clip, its time advances, its keys are written
 * to the transforms and then the events passed are run as bindings. With ikPass on, lateUpdate
 * bends the right arm towards a target on top of that pose, and the next update undoes the bend
 * before animating again.
 */
#include "platform/animation/Animator.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>

#include "platform/animation/TwoBoneIk.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

template <>
struct EnumNames<AnimatedProperty> {
  // The names stand in the order of the enumerators Position, Rotation, Scale; keep the two lists
  // in step.
  static std::span<const char* const> names() {
    static const char* const n[] = {"position", "rotation", "scale"};
    return n;
  }
};

template <>
struct FieldCodec<Keyframe> {
  static void read(const nlohmann::json& v, Keyframe& out, ReferenceResolver&) {
    // [time, x, y, z]
    if (!v.is_array() || v.size() != 4) detail::mismatch("[time, x, y, z]", v);
    // [1.5, 0, 2, 0] becomes a key at 1.5 s with the value (0, 2, 0).
    const auto n = detail::readVector4(v);
    out.timeSeconds = n[0];
    out.value = Vec3(n[1], n[2], n[3]);
  }
};

template <>
struct FieldCodec<AnimationTrack> {
  // A key left out keeps its default: no target means the animator's own object, and no property
  // means position.
  static void read(const nlohmann::json& v, AnimationTrack& out, ReferenceResolver& r) {
    if (!v.is_object()) detail::mismatch("{\"target\", \"property\", \"keys\"}", v);
    if (v.contains("target")) FieldCodec<std::string>::read(v["target"], out.target, r);
    if (v.contains("property")) FieldCodec<AnimatedProperty>::read(v["property"], out.property, r);
    if (v.contains("keys")) FieldCodec<std::vector<Keyframe>>::read(v["keys"], out.keys, r);
  }
};

// {"time": 2.5, "target": "Path:Type", "method": "name", "arg": value}
template <>
struct FieldCodec<AnimationEvent> {
  static void read(const nlohmann::json& v, AnimationEvent& out, ReferenceResolver& r) {
    if (!v.is_object() || !v.contains("time") || !v["time"].is_number())
      detail::mismatch("{\"time\": seconds, \"target\": \"path:Type\", \"method\": name}", v);
    out.timeSeconds = v["time"].get<float>();
    // The rest of the object is an ordinary binding, so it is copied without "time" and handed to
    // the binding's own reader.
    nlohmann::json binding = v;
    binding.erase("time");
    FieldCodec<ButtonBinding>::read(binding, out.call, r);
  }
};

template <>
struct FieldCodec<AnimationClip> {
  static void read(const nlohmann::json& v, AnimationClip& out, ReferenceResolver& r) {
    if (!v.is_object()) detail::mismatch("{\"name\", \"when\", \"loop\", \"tracks\", \"events\"}", v);
    // Unlike in a track, an unknown key is an error here, so a misspelt "loop" or "when" cannot
    // silently change how the clip plays.
    for (const auto& [key, value] : v.items()) {
      if (key == "name") FieldCodec<std::string>::read(value, out.name, r);
      else if (key == "loop") FieldCodec<bool>::read(value, out.loop, r);
      else if (key == "tracks") FieldCodec<std::vector<AnimationTrack>>::read(value, out.tracks, r);
      else if (key == "events") FieldCodec<std::vector<AnimationEvent>>::read(value, out.events, r);
      else if (key == "when") {
        if (!value.is_object()) detail::mismatch("{\"parameter\": true or false}", value);
        for (const auto& [param, wanted] : value.items()) {
          if (!wanted.is_boolean()) detail::mismatch("true or false", wanted);
          out.conditions.emplace_back(param, wanted.get<bool>());
        }
      } else {
        throw FieldError("unknown clip key '" + key + "'");
      }
    }
  }
};

template <>
struct FieldCodec<std::map<std::string, bool>> {
  // Entries are merged into the map: a parameter the JSON does not name keeps the value it had.
  static void read(const nlohmann::json& v, std::map<std::string, bool>& out, ReferenceResolver&) {
    if (!v.is_object()) detail::mismatch("{\"parameter\": true or false}", v);
    for (const auto& [name, value] : v.items()) {
      if (!value.is_boolean()) detail::mismatch("true or false", value);
      out[name] = value.get<bool>();
    }
  }
};

namespace {
using Reg = Registration<Animator>;

// Needs at least one key, with times in ascending order. Outside the keys the first or last value
// holds. With keys at 1 s and 3 s, t = 1.5 gives u = 0.25.
Vec3 sample(const std::vector<Keyframe>& keys, float t) {
  if (t <= keys.front().timeSeconds) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].timeSeconds) {
      const float span = keys[i].timeSeconds - keys[i - 1].timeSeconds;
      const float u = span > 0.0f ? (t - keys[i - 1].timeSeconds) / span : 1.0f;
      // Euler angles are mixed component by component, so a turn from 350 to 10 degrees goes back
      // through 180 rather than across 0.
      return glm::mix(keys[i - 1].value, keys[i].value, u);
    }
  }
  return keys.back().value;
}

}  // namespace

void Animator::registerType() {
  // Bindings, including a clip's own events, reach the parameters through setTrue and setFalse,
  // each taking the parameter's name as its argument.
  Reg("Animator",
      {Reg::field("clips", &Animator::clips), Reg::field("parameters", &Animator::parameters),
       Reg::field("speed", &Animator::speed), Reg::field("ikPass", &Animator::ikPass),
       Reg::field("animatePhysics", &Animator::animatePhysics),
       Reg::field("rightUpperArm", &Animator::rightUpperArm), Reg::field("rightLowerArm", &Animator::rightLowerArm),
       Reg::field("rightHand", &Animator::rightHand)},
      {Reg::method("setTrue", &Animator::setTrue), Reg::method("setFalse", &Animator::setFalse)});
}

void Animator::setBool(const std::string& name, bool value) { parameters[name] = value; }

void Animator::setTrue(const std::string& name) { setBool(name, true); }

void Animator::setFalse(const std::string& name) { setBool(name, false); }

// A parameter nobody has set reads as false, so a condition wanting false holds from the start.
bool Animator::getBool(const std::string& name) const {
  auto it = parameters.find(name);
  return it != parameters.end() && it->second;
}

// The pointer goes into clips, so it is valid only until that vector changes.
const AnimationClip* Animator::currentClip() const {
  return current_ >= 0 ? &clips[static_cast<std::size_t>(current_)] : nullptr;
}

// Evaluates the conditions now, so after a parameter change it can differ from currentClip until
// the next advance.
const AnimationClip* Animator::chosenClip() const {
  const int chosen = chooseClip();
  return chosen < 0 ? nullptr : &clips[static_cast<std::size_t>(chosen)];
}

// A clip without conditions always matches, which makes it a fallback: clips listed after it are
// never chosen. Returns -1 when none matches.
int Animator::chooseClip() const {
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const auto& conditions = clips[i].conditions;
    if (std::all_of(conditions.begin(), conditions.end(),
                    [&](const auto& c) { return getBool(c.first) == c.second; }))
      return static_cast<int>(i);
  }
  return -1;
}

void Animator::update() {
  // Must come before the new pose: a bone without a rotation track would otherwise keep last
  // frame's bend and be bent again from there.
  restoreAnimatedArm();
  if (!animatePhysics) advance(world().time().deltaSeconds);
}

void Animator::fixedUpdate() {
  if (animatePhysics) advance(world().time().fixedDeltaSeconds);
}

void Animator::advance(float deltaSeconds) {
  const int chosen = chooseClip();
  // Entering a clip plays its time 0, events at 0 included.
  float previous = -1.0f;
  if (chosen != current_) {
    current_ = chosen;
    stateTime_ = 0.0f;
  } else {
    previous = stateTime_;
    // The time is not wrapped at the clip's end, so eventsBetween can tell the passes of a loop
    // apart.
    stateTime_ += deltaSeconds * speed;
  }
  // With no matching clip the transforms stay as they were last posed.
  if (current_ < 0) return;
  const AnimationClip& clip = clips[static_cast<std::size_t>(current_)];
  const float length = clip.lengthSeconds();
  float t = stateTime_;
  // For a 2 s clip at state time 5, a looping clip samples at 1 and a non-looping one holds at 2.
  // The length check also keeps fmod from dividing by zero.
  if (length > 0.0f) t = clip.loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length);
  apply(clip, t);
  // The calls are copied out before any runs, because the event pointers lead into clips, which a
  // called method could change.
  std::vector<ButtonBinding> calls;
  for (const AnimationEvent* event : clip.eventsBetween(previous, stateTime_)) calls.push_back(event->call);
  runBindings(world(), std::move(calls));
}

void Animator::apply(const AnimationClip& clip, float t) {
  for (const auto& track : clip.tracks) {
    // sample reads the first key, so an empty track must be skipped here.
    if (track.keys.empty()) continue;
    Transform* target = transform().find(track.target);
    if (!target) continue;
    const Vec3 v = sample(track.keys, t);
    switch (track.property) {
      case AnimatedProperty::Position: target->setLocalPosition(v); break;
      case AnimatedProperty::Rotation: target->setLocalEulerAngles(v); break;
      case AnimatedProperty::Scale: target->setLocalScale(v); break;
    }
  }
}

void Animator::lateUpdate() {
  if (!ikPass) return;
  // The object's other active behaviours are called first, so a target or weight they set now is
  // used by the reach that follows.
  for (Component* c : object().components()) {
    if (Behaviour* b = c->asBehaviour(); b && b != this && b->isActiveAndEnabled()) b->onAnimatorIK(0);
  }
  reachWithRightHand();
}

void Animator::reachWithRightHand() {
  if (ikWeight_ <= 0.0f || rightUpperArm.empty()) return;
  Transform* upper = transform().find(rightUpperArm);
  Transform* lower = transform().find(rightLowerArm);
  Transform* hand = transform().find(rightHand);
  if (!upper || !lower || !hand) return;
  // Saved before the solver turns the bones, so that restoreAnimatedArm can bring back the
  // animated pose.
  animatedArm_ = {{rightUpperArm, upper->localRotation()}, {rightLowerArm, lower->localRotation()}};
  // A weight of 0.25 aims a quarter of the way from the animated hand position to the target.
  solveTwoBoneIk(*upper, *lower, *hand, glm::mix(hand->position(), ikPosition_, ikWeight_));
}

void Animator::restoreAnimatedArm() {
  for (const auto& [path, rotation] : animatedArm_) {
    // Bones are looked up again by path, so one that has gone since the last frame is skipped.
    if (Transform* bone = transform().find(path)) bone->setLocalRotation(rotation);
  }
  animatedArm_.clear();
}

void Animator::setIKPositionWeight(IKGoal, float weight) { ikWeight_ = glm::clamp(weight, 0.0f, 1.0f); }

void Animator::setIKPosition(IKGoal, const Vec3& worldPosition) { ikPosition_ = worldPosition; }

}  // namespace engine
