#include "Assets/Scripts/cameras/CameraMovement.h"

#include <array>

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<CameraMovement>;

struct ArrowKey {
  const char* key;
  engine::Vec3 direction;
};

// Offsets are in world axes, independent of the camera's yaw.
constexpr std::array<ArrowKey, 4> kArrowKeys{{
    {"right", {1.0f, 0.0f, 0.0f}},
    {"left", {-1.0f, 0.0f, 0.0f}},
    {"up", {0.0f, 0.0f, 1.0f}},
    {"down", {0.0f, 0.0f, -1.0f}},
}};
}  // namespace

void CameraMovement::registerType() {
  Reg("CameraMovement",
                       {Reg::field("minX", &CameraMovement::minX), Reg::field("maxX", &CameraMovement::maxX),
                        Reg::field("minY", &CameraMovement::minY), Reg::field("maxY", &CameraMovement::maxY),
                        Reg::field("sensX", &CameraMovement::sensX), Reg::field("sensY", &CameraMovement::sensY)});
}

void CameraMovement::update() {
  const float dt = world().time().deltaSeconds;
  scroll();
  moveWithArrowKeys(dt);
  look(dt);
}

// A wheel reading is a count of steps this frame, not a rate, so it is not
// multiplied by dt; it therefore also works at time scale 0.
void CameraMovement::scroll() {
  const float s = world().input().getAxis("Mouse ScrollWheel");
  transform().translate(engine::Vec3(0.0f, s * zoomSpeed, s * zoomSpeed), engine::Space::World);
}

void CameraMovement::moveWithArrowKeys(float dt) {
  for (const ArrowKey& arrow : kArrowKeys) {
    if (!world().input().getKey(arrow.key)) continue;
    transform().setPosition(transform().position() + arrow.direction * speed * dt);
  }
}

void CameraMovement::look(float dt) {
  const engine::Input& input = world().input();
  if (!input.pointerHeld()) return;
  rotationX_ += input.getAxis("Mouse X") * sensX * dt;
  // The clamped pitch is what is kept, so dragging back acts at once.
  const float pitch = rotationY_ + input.getAxis("Mouse Y") * sensY * dt;
  rotationY_ = pitch < minY ? minY : pitch > maxY ? maxY : pitch;
  transform().setLocalEulerAngles({-rotationY_, rotationX_, 0.0f});
}
