#pragma once

#include <string>

namespace engine {

// What the game learns from the page it runs in.
class BrowserPage {
 public:
  // The query of the page's address, "?" included; empty without one (or
  // outside a page).
  static std::string query();
};

}  // namespace engine
