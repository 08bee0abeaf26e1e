#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits text into lines at '\n', and, when maxWidth > 0, at spaces so each
// line fits maxWidth as `measure` sees it. A word longer than the width gets a
// line of its own rather than being cut.
std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const std::function<float(std::string_view)>& measure);

}  // namespace engine
