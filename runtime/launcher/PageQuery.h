#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's command line from the query of the page address it runs in
// ("?level=1&script=tests/web/park.txt&log-level=info"), for
// CommandLine::parse. An address is outside input: it may choose what to
// play and how much to log, each key as the option of its name, but never
// where the game reads or writes. Values are percent-decoded ('+' is a space).
//
// `script` names an input script under kScriptFolder of the page's files:
// letters, digits, '-', '_' and '.', no hidden or empty segment, ending in
// ".txt"; it becomes the file of that name at the root of the virtual file
// system. Each option is one argument, "--key=value", so no value can pass
// for an option of its own. An unknown key, a key given twice, a malformed escape or any other
// script name refuses the whole address, so nothing half-applied runs.
class PageQuery {
 public:
  static constexpr std::string_view kScriptFolder = "tests/web/";

  static std::optional<std::vector<std::string>> toArguments(std::string_view query, std::string& error);
};

}  // namespace engine
