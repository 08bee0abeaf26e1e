/*
 * Registers a button's fields and its click method by name, and lets a click through only while
 * the button is interactable, active and enabled.
 */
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
                                  Reg::field("focusable", &Button::focusable),
                                  Reg::field("colour", &Button::colour), Reg::field("labelColour", &Button::labelColour),
                                  Reg::field("fontSize", &Button::fontSize)},
                       {Reg::method("click", &Button::click)});
}


void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Keep this last: a binding may destroy this button, so no member may be touched afterwards.
  runBindings(world(), onClick);
}

void Button::onLiveChanged(bool live) {
  // isHeld() only masks the flag, so without this a button switched off while held would read as
  // held once switched on again.
  if (!live) held_ = false;
}

}  // namespace engine
