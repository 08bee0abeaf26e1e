/*
 * Registers the canvas's fields by name, among them the reference size that canvasScale() reads.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace engine {
namespace {
using Reg = Registration<Canvas>;
}  // namespace

void Canvas::registerType() {
  // canvasScale() divides the window's size by these two lengths, so they must be above zero.
  Reg("Canvas", {Reg::field("referenceWidth", &Canvas::referenceWidth),
                                  Reg::field("referenceHeight", &Canvas::referenceHeight),
                                  Reg::field("sortOrder", &Canvas::sortOrder),
                                  Reg::field("firstFocus", &Canvas::firstFocus)});
}

}  // namespace engine
