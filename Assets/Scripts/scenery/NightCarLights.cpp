/*
 * Hangs two spot headlights and one red point light under a single child object of the car. Their
 * places come from the car's box collider, or from a default size, and their strength from the
 * def. The child's name marks a car as fitted, so a second call changes nothing, even with another
 * def.
 */
#include "Assets/Scripts/scenery/NightCarLights.h"

#include "platform/bodies/Collider.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace {

constexpr const char* kLightsName = "NightLights";

engine::Light& addLight(engine::World& world, engine::SceneObject& parent, const char* name, engine::Vec3 at) {
  engine::SceneObject& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  return o.addComponent<engine::Light>();
}

}  // namespace

void NightCarLights::fit(engine::World& world, engine::SceneObject& car, const NightCarLightsDef& def) {
  for (const engine::Transform* child : car.transform().children()) {
    if (child->object().name() == kLightsName) return;
  }
  // Without a body collider, a car of ordinary size.
  engine::Vec3 size{1.8f, 1.0f, 4.0f}, centre{0.0f};
  // The box's centre counts too: one raised or moved lengthwise off the car's origin takes the
  // lights along.
  if (const auto* body = car.getComponent<engine::BoxCollider>()) {
    size = body->size;
    centre = body->center;
  }
  engine::SceneObject& lights = world.createObject(kLightsName, &car);
  // For the default 4 m car this puts the headlights at z = 2.05 and the tail light at z = -2.3,
  // both just outside the body.
  const float front = centre.z + size.z * 0.5f + 0.05f, back = centre.z - size.z * 0.5f - 0.3f;
  for (float side : {-1.0f, 1.0f}) {
    // At 0.32 of the width, a 1.8 m wide car has its beams 0.576 m either side of the middle.
    engine::Light& beam = addLight(world, lights, side < 0 ? "HeadlightLeft" : "HeadlightRight",
                                   {side * size.x * 0.32f, centre.y, front});
    beam.object().transform().setLocalEulerAngles({def.headlightDipDegrees, 0.0f, 0.0f});
    beam.kind = engine::LightKind::Spot;
    beam.colour = {1.0f, 0.95f, 0.84f};
    beam.intensity = def.headlightIntensity;
    beam.rangeMetres = def.headlightRangeMetres;
    beam.spotAngleDegrees = def.headlightConeDegrees;
  }
  engine::Light& glow = addLight(world, lights, "Taillights", {0.0f, centre.y, back});
  glow.kind = engine::LightKind::Point;
  glow.colour = {1.0f, 0.12f, 0.06f};
  glow.intensity = def.taillightIntensity;
  glow.rangeMetres = def.taillightRangeMetres;
}
