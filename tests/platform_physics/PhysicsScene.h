#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/vec3.hpp>
#include <ostream>
#include <variant>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"

namespace engine {

// Readable events in test failure messages.
inline void PrintTo(const TriggerEnter& e, std::ostream* os) {
  *os << "TriggerEnter{" << e.triggerUserId << ", " << e.otherUserId << "}";
}
inline void PrintTo(const TriggerExit& e, std::ostream* os) {
  *os << "TriggerExit{" << e.triggerUserId << ", " << e.otherUserId << "}";
}

}  // namespace engine

namespace engine::physics_test {

inline constexpr float kStepSeconds = 0.02f;
inline constexpr std::uint64_t kGroundUserId = 1;

// A physics world with a few builders, and a clock that steps it in fixed
// steps and keeps every event, so a test reads like the timeline it checks.
class PhysicsScene {
 public:
  PhysicsWorld world;
  std::vector<PhysicsEvent> events;

  // A flat static box whose top face is the plane y = 0.
  BodyId addGround(float halfSizeMetres = 100.0f) {
    BodyDef def;
    def.type = BodyType::Static;
    def.positionMetres = {0.0f, -0.5f, 0.0f};
    const BodyId ground = world.addBody(def);
    ColliderDef box;
    box.boxHalfExtentsMetres = {halfSizeMetres, 0.5f, halfSizeMetres};
    box.userId = kGroundUserId;
    world.addCollider(ground, box);
    return ground;
  }

  BodyId addBody(BodyType type, glm::vec3 positionMetres, float massKg = 1.0f, bool gravity = true) {
    BodyDef def;
    def.type = type;
    def.positionMetres = positionMetres;
    def.massKg = massKg;
    def.gravityEnabled = gravity;
    return world.addBody(def);
  }

  ColliderId addBox(BodyId body, glm::vec3 halfExtentsMetres, std::uint64_t userId, bool isTrigger = false,
                    glm::vec3 localPositionMetres = glm::vec3(0.0f)) {
    ColliderDef def;
    def.boxHalfExtentsMetres = halfExtentsMetres;
    def.localPositionMetres = localPositionMetres;
    def.userId = userId;
    def.isTrigger = isTrigger;
    return world.addCollider(body, def);
  }

  ColliderId addSphere(BodyId body, float radiusMetres, std::uint64_t userId, bool isTrigger = false) {
    ColliderDef def;
    def.shape = ColliderShapeType::Sphere;
    def.sphereRadiusMetres = radiusMetres;
    def.userId = userId;
    def.isTrigger = isTrigger;
    return world.addCollider(body, def);
  }

  void step() {
    world.step(kStepSeconds);
    collect();
  }

  // Moves the world's pending events into `events`.
  void collect() {
    std::vector<PhysicsEvent> fresh = world.takeEvents();
    events.insert(events.end(), fresh.begin(), fresh.end());
  }

  void stepSeconds(float seconds) {
    const int steps = static_cast<int>(seconds / kStepSeconds + 0.5f);
    for (int i = 0; i < steps; ++i) step();
  }

  // Steps until `done` holds, or gives up after maxSeconds; false then.
  template <class Condition>
  bool stepUntil(Condition done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kStepSeconds) {
      if (done()) return true;
      step();
    }
    return done();
  }

  template <class Event>
  std::vector<Event> eventsOf() const {
    std::vector<Event> found;
    for (const PhysicsEvent& event : events) {
      if (const Event* e = std::get_if<Event>(&event)) found.push_back(*e);
    }
    return found;
  }
};

// A small car of 1200 kg as a game would build it: the chassis body's origin
// is its centre of mass, 0.5 m above the ground when it stands still, with
// the body box above it.
struct TestCar {
  BodyId chassis;
  VehicleId vehicleId;
  ColliderId body;

  static constexpr float kRestHeightMetres = 0.5f;
  static constexpr std::uint64_t kBodyUserId = 100;

  static TestCar add(PhysicsWorld& world, glm::vec3 positionMetres, const VehicleDef& def = {}) {
    TestCar car;
    BodyDef chassis;
    chassis.positionMetres = positionMetres;
    chassis.massKg = 1200.0f;
    car.chassis = world.addBody(chassis);
    ColliderDef box;
    box.boxHalfExtentsMetres = {0.85f, 0.6f, 1.9f};
    box.localPositionMetres = {0.0f, 0.3f, 0.0f};
    box.userId = kBodyUserId;
    car.body = world.addCollider(car.chassis, box);
    car.vehicleId = world.addVehicle(car.chassis, def);
    return car;
  }

  static TestCar onGround(PhysicsWorld& world, glm::vec3 groundPointMetres = glm::vec3(0.0f)) {
    return add(world, groundPointMetres + glm::vec3(0.0f, kRestHeightMetres + 0.05f, 0.0f));
  }
};

}  // namespace engine::physics_test
