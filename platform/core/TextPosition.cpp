/*
 * Turns a parser's byte count into a readable position by counting the newlines before the last
 * byte read.
 */
#include "platform/core/TextPosition.h"

#include <algorithm>

namespace engine {

std::string lineAndColumn(std::string_view text, std::size_t bytesRead) {
  const std::string_view before = text.substr(0, std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size()));
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace engine
