#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Material;
class SceneObject;
class World;

// Lights a group of lamps on a vehicle: the meshes of the first object of
// that name below the vehicle (a model's "BrakeLights" node) glow in their
// own colour while on and get their own materials back when off.
class LightSwitch {
 public:
  explicit LightSwitch(std::string nodeName) : nodeName_(std::move(nodeName)) {}

  void set(World& world, SceneObject& vehicle, bool on);
  bool on() const { return on_; }

 private:
  static Material* glowing(World& world, const Material& unlit);

  std::string nodeName_;
  bool on_ = false;
  // The lamps' own materials, by mesh renderer id, while they glow.
  std::unordered_map<std::uint64_t, std::vector<Material*>> unlit_;
};

}  // namespace engine
