/*
 * Shortens text only when it exceeds the limit, then reports the full original size.
 */
#include "platform/log/LogExcerpt.h"

namespace engine {

std::string logExcerpt(std::string_view text, std::size_t kept) {
  if (text.size() <= kept) return std::string(text);
  return std::string(text.substr(0, kept)) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace engine
