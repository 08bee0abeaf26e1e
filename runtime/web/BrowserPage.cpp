/*
 * Copies the query of the page's address from JavaScript into a std::string, measuring it first.
 */
#include "runtime/web/BrowserPage.h"

#include <emscripten.h>

namespace engine {

namespace {
EM_JS(int, queryBytes, (), { return globalThis.location ? lengthBytesUTF8(location.search) : 0; });
EM_JS(void, copyQuery, (char* out, int size), { stringToUTF8(globalThis.location ? location.search : "", out, size); });
}  // namespace

std::string BrowserPage::query() {
  // For "?a=1", 4 bytes are measured, 5 are allocated and pop_back leaves 4.
  std::string text(static_cast<std::size_t>(queryBytes()) + 1, '\0');  // room for the terminator
  copyQuery(text.data(), static_cast<int>(text.size()));
  text.pop_back();
  return text;
}

}  // namespace engine
