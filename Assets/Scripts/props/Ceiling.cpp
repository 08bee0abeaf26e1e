/*
 * Switches a ceiling's renderers by comparing the rendering camera's height with the ceiling's
 * lower face each frame.
 */
#include "Assets/Scripts/props/Ceiling.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {
using Reg = engine::Registration<Ceiling>;
}  // namespace

void Ceiling::registerType() { Reg("Ceiling"); }

void Ceiling::lateUpdate() {
  const engine::Camera* camera = engine::Camera::rendering(world());
  if (!camera) return;
  // A centre at height 3 with a vertical scale of 0.2 gives 2.9.
  const float underside = transform().position().y - 0.5f * transform().lossyScale().y;
  show(camera->transform().position().y < underside);
}

void Ceiling::show(bool shown) {
  // The child renderers are walked only when the state changes.
  if (shown == shown_) return;
  shown_ = shown;
  for (auto* renderer : object().getComponentsInChildren<engine::MeshRenderer>(true)) renderer->setEnabled(shown);
}
