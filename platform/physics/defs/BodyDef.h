#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class BodyType {
  Static,     // never moves by itself; its colliders are the level's fixed geometry
  Kinematic,  // moved only by the caller; pushes dynamic bodies, is never pushed
  Dynamic,    // moved by forces, gravity and contacts
};

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  glm::vec3 positionMetres{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Used while the body is dynamic; a kinematic body keeps it for when it
  // turns dynamic again.
  float massKg = 1.0f;
  bool gravityEnabled = true;
  // Angular factor 0: contacts and joints never turn the body.
  bool rotationFrozen = false;
  // Shared by all solid colliders of the body.
  float friction = 0.5f;
  float restitution = 0.0f;
  // Fraction of velocity lost per second.
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
};

}  // namespace engine
