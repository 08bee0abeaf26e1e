#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/FocusNavigator.h"
#include "runtime/ui/UiItem.h"

namespace engine {

// The buttons the keyboard and gamepad focus can reach on the UI as drawn:
// the usable, focusable buttons drawn after the last item that blocks the
// whole window (a dialog's backdrop, a full-screen ad), so a dialog that
// covers the screen holds the focus until it closes. A window-wide panel
// with nothing on it (a loading screen) leaves no target at all.
std::vector<FocusTarget> focusTargets(const std::vector<UiItem>& items, glm::vec2 windowPx);

}  // namespace engine
