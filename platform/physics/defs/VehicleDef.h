#pragma once

#include <array>
#include <glm/vec3.hpp>

namespace engine {

enum class VehicleDrive { Front, Rear, All };

// A raycast car on a dynamic chassis body. Chassis space: +Y up, +Z forward;
// the chassis body's origin is its centre of mass, and the wheels hang below
// their connection points. The defaults suit a small car of about 1200 kg,
// driven slowly around a parking lot at a fixed step of 0.02 s.
struct VehicleDef {
  // Where each suspension is attached to the chassis; the first two wheels
  // are the steered front wheels.
  std::array<glm::vec3, 4> wheelConnectionPointsMetres{{
      {0.75f, 0.0f, 1.25f},
      {-0.75f, 0.0f, 1.25f},
      {0.75f, 0.0f, -1.2f},
      {-0.75f, 0.0f, -1.2f},
  }};
  float wheelRadiusMetres = 0.32f;
  float suspensionRestLengthMetres = 0.3f;
  float suspensionTravelMetres = 0.2f;
  // Spring and damper rates per kg of chassis (Bullet scales them by the
  // chassis mass): about 1.4 Hz, close to critically damped in compression.
  float suspensionStiffnessPerSecondSquared = 20.0f;
  float suspensionCompressionDampingPerSecond = 4.4f;
  float suspensionRelaxationDampingPerSecond = 2.3f;
  float maxSuspensionForceNewtons = 12000.0f;
  // Tyre grip: the sideways impulse a wheel holds before it slides, per unit
  // of its suspension load.
  float frictionSlip = 5.0f;
  // How much of the sideways tyre force rolls the chassis (0 = none, which
  // keeps the car from tipping over in turns; 1 = physical).
  float rollInfluence = 0.1f;

  VehicleDrive drive = VehicleDrive::Front;
  float maxEngineForceNewtons = 3000.0f;
  float maxBrakeForceNewtons = 8000.0f;
  float maxSteeringRadians = 0.6f;
  // The engine force is cut above these speeds; callers may also read them
  // to scale their own input.
  float maxSpeedKmh = 30.0f;
  float maxReverseSpeedKmh = 10.0f;
  // Brakes the car gently while neither engine nor brake is applied, so a
  // released car rolls to a stop.
  float rollingResistanceNewtons = 500.0f;
};

}  // namespace engine
