/*
 * Breaks text into lines: breakLines cuts it at newlines and, given a positive width, hands each
 * piece to wrapParagraph, which appends to the same list.
 */
#include "runtime/ui/TextLayout.h"

namespace engine {

namespace {

void wrapParagraph(std::string_view paragraph, float maxWidth, const std::function<float(std::string_view)>& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    const std::size_t space = paragraph.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
    const std::string_view word = paragraph.substr(start, end - start);
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // Greedy fill: with characters 10 wide and a maxWidth of 50, "aa bb cc" keeps "aa bb" (exactly
    // 50) and moves "cc" down. An empty line takes its word unmeasured, so an overlong word gets
    // no blank line before it.
    if (!line.empty() && measure(candidate) > maxWidth) {
      lines.push_back(std::move(line));
      line = std::string(word);
    } else {
      line = std::move(candidate);
    }
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty text and the piece after a final newline still give a line each, so "a\n" makes two.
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

}  // namespace engine
