/*
 * Breaks text into lines and finds the size at which it fits a box. fitText() calls breakLines()
 * at each size it tries, and that hands each paragraph to wrapParagraph() when there is a width to
 * keep. Widths come from the caller's measure function, so nothing here depends on a font library.
 */
#include "runtime/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Fills lines greedily. At 10 px a character and a width of 50, "aa bb cc" gives "aa bb", exactly
// 50 wide, and "cc". Leading spaces are dropped.
void wrapParagraph(std::string_view paragraph, float maxWidth, const std::function<float(std::string_view)>& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    const std::size_t space = paragraph.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
    const std::string_view word = paragraph.substr(start, end - start);
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // An empty line takes the next word unmeasured, which is how a word wider than the box still
    // gets placed.
    if (!line.empty() && measure(candidate) > maxWidth) {
      lines.push_back(std::move(line));
      line = std::string(word);
    } else {
      line = std::move(candidate);
    }
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  // The last line is added even when empty, so a blank paragraph keeps its place as a blank line.
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t newline = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    if (maxWidth > 0.0f) {
      wrapParagraph(paragraph, maxWidth, measure, lines);
    } else {
      lines.emplace_back(paragraph);
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

// For example 40 gives 24, 16 gives 12 and 10 stays 10, so text set at 12 px or less never
// shrinks.
float readableMinimumPx(float sizePx) { return std::min(sizePx, std::max(0.6f * sizePx, 12.0f)); }

FittedText fitText(std::string_view text, float boxWidth, float boxHeight, float sizePx, bool wrap,
                   const std::function<float(float, std::string_view)>& measure) {
  const float minimum = readableMinimumPx(sizePx);
  // Half a pixel of slack: a line that fits exactly must not shrink for a rounding.
  constexpr float kSlackPx = 0.5f;
  FittedText fitted;
  fitted.sizePx = sizePx;
  while (true) {
    const auto atSize = [&](std::string_view line) { return measure(fitted.sizePx, line); };
    // Broken afresh at each size, since smaller text may fit more words on a line and need fewer
    // lines.
    fitted.lines = breakLines(text, wrap ? boxWidth : 0.0f, atSize);
    float widest = 0.0f;
    for (const std::string& line : fitted.lines) widest = std::max(widest, atSize(line));
    const float height = kLineHeightPerSize * fitted.sizePx * static_cast<float>(fitted.lines.size());
    // Empty text is one empty line with a height of its own, so it is let through explicitly, even
    // in a box with no height.
    fitted.fits = text.empty() || (widest <= boxWidth + kSlackPx && height <= boxHeight + kSlackPx);
    if (fitted.fits || fitted.sizePx <= minimum) return fitted;
    // Small steps keep the text as large as the box allows.
    fitted.sizePx = std::max(minimum, fitted.sizePx * 0.95f);
  }
}

}  // namespace engine
