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

// Lines are this many times the font size apart.
constexpr float kLineHeightPerSize = 1.15f;

// The smallest a text of `sizePx` is shrunk to so that it fits its box:
// 60 % of it, but never under 12 px (a smaller set size stays as set).
float readableMinimumPx(float sizePx);

// A text as drawn in its box: the size it is drawn at and its lines.
struct FittedText {
  float sizePx = 0.0f;
  std::vector<std::string> lines;
  // False when even the readable minimum overflows the box (it is drawn at that minimum).
  bool fits = true;
};

// Breaks the text to the box's width (when `wrap`), and shrinks it from
// `sizePx` towards readableMinimumPx until every line is as wide as the box
// at most and the lines are as tall as it. `measure(sizePx, text)` gives a
// line's width at a size.
FittedText fitText(std::string_view text, float boxWidth, float boxHeight, float sizePx, bool wrap,
                   const std::function<float(float, std::string_view)>& measure);

}  // namespace engine
