#include "platform/ui/Button.h"

#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

namespace {
using Reg = Registration<Button>;
}  // namespace

void Button::registerType() {
  Reg("Button", {Reg::field("onClick", &Button::onClick),
                                  Reg::field("interactable", &Button::interactable), Reg::field("label", &Button::label),
                                  Reg::field("colour", &Button::colour), Reg::field("labelColour", &Button::labelColour),
                                  Reg::field("fontSize", &Button::fontSize)},
                       {Reg::method("click", &Button::click)});
}


void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A binding may load a scene or destroy this button: copy the list first.
  const std::vector<ButtonBinding> bindings = onClick;
  for (const auto& binding : bindings) {
    if (Component* target = world().findComponent(binding.targetId))
      world().callMethod(*target, binding.method, binding.argument);
  }
}

void Button::onLiveChanged(bool live) {
  if (!live) held_ = false;
}

}  // namespace engine
