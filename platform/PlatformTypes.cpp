/*
 * Puts the engine's component types into the type registry by calling each type's own registerType
 * in turn, once per process. A new engine component becomes known to scene files and bindings only
 * after its header is included here and its call joins the list.
 */
#include "platform/PlatformTypes.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VehicleSounds.h"
#include "platform/bindings/ActiveSwitch.h"
#include "platform/bindings/TriggerBinding.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/FixedJoint.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/effects/CameraJolt.h"
#include "platform/effects/Explosion.h"
#include "platform/motion/ConstantMotion.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sample/SampleProbe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

void registerPlatformTypes() {
  // The language runs the initialiser of a function-local static once, even if several threads
  // arrive together, so the flag's value is never needed, only its initialisation. If a
  // registration throws, the flag stays uninitialised and the next call starts the list again from
  // the top.
  static const bool registered = [] {
    Animator::registerType();
    AudioListener::registerType();
    AudioSource::registerType();
    VehicleSounds::registerType();
    BoxCollider::registerType();
    SphereCollider::registerType();
    CapsuleCollider::registerType();
    FixedJoint::registerType();
    Rigidbody::registerType();
    ConstantMotion::registerType();
    ActiveSwitch::registerType();
    TriggerBinding::registerType();
    Explosion::registerType();
    CameraJolt::registerType();
    Camera::registerType();
    Environment::registerType();
    Light::registerType();
    MeshRenderer::registerType();
    SampleProbe::registerType();
    Button::registerType();
    Canvas::registerType();
    Image::registerType();
    Text::registerType();
    UiRect::registerType();
    VehicleController::registerType();
    return true;
  }();
  (void)registered;
}

}  // namespace engine
