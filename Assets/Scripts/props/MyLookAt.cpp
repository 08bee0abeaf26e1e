/*
 * Turns the object towards the target's current position on each update; without a target its
 * rotation is left alone.
 */
#include "Assets/Scripts/props/MyLookAt.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace {
using Reg = engine::Registration<MyLookAt>;
}  // namespace

void MyLookAt::registerType() {
  Reg("MyLookAt", {Reg::field("target", &MyLookAt::target)});
}

void MyLookAt::update() {
  if (target) transform().lookAt(target->transform().position());
}
