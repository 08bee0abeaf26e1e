#include "platform/ui/Canvas.h"

#include "platform/core/Registration.h"

namespace engine {
namespace {
using Reg = Registration<Canvas>;
}  // namespace

void Canvas::registerType() {
  Reg("Canvas", {Reg::field("referenceWidth", &Canvas::referenceWidth),
                                  Reg::field("referenceHeight", &Canvas::referenceHeight),
                                  Reg::field("sortOrder", &Canvas::sortOrder)});
}

}  // namespace engine
