#include "platform/ui/Canvas.h"

#include "platform/core/Registration.h"

namespace engine {
namespace {
using Reg = Registration<Canvas>;
const Reg registration("Canvas", {Reg::field("referenceWidth", &Canvas::referenceWidth),
                                  Reg::field("referenceHeight", &Canvas::referenceHeight),
                                  Reg::field("sortOrder", &Canvas::sortOrder)});
}  // namespace
}  // namespace engine
