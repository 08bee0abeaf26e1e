#pragma once

#include "runtime/ui/UiItem.h"

namespace engine {

// The face of a button as drawn: above its edge, pushed down onto it while pressed.
PixelRect buttonFace(const UiButton& button);

// The button's label as drawn on its face.
UiText buttonLabel(const UiButton& button);

}  // namespace engine
