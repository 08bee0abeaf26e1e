/*
 * Turns a page address's query into command line arguments, or refuses it whole with an error.
 * Each pair is cut out at '&' and '=', decoded, checked against the known keys and against
 * repeats, then added as one argument. Values get only the checks needed here; ranges and names
 * are left to CommandLine::parse.
 */
#include "runtime/launcher/PageQuery.h"

#include <algorithm>
#include <array>
#include <set>

namespace engine {

namespace {

// The options an address may give, by their name without the dashes.
constexpr std::array<std::string_view, 9> kValueKeys{"level",         "vehicle", "scene",        "script", "log-level",
                                                     "frame-seconds", "ad-fill", "render-scale", "quality"};
constexpr std::string_view kFlagKey = "offline";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Gives nothing for a broken escape. "%2F" is 2 * 16 + 15 = 47, a slash.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] != '%') {
      out += text[i];
    } else {
      // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 reaches it, so it is
      // refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexDigit(text[i + 1]);
      const int low = hexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return out;
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

// A relative path of plain segments under the script folder: nothing that
// climbs out of it, names another root or hides behind a dot.
bool isSafeScriptName(std::string_view name) {
  // "tests/web/park.txt" is checked as "tests", "web" and "park.txt". The leading dot test refuses
  // "..", and an empty segment means a doubled slash. After the last segment `start` is one past
  // the size, which ends the loop.
  if (!name.starts_with(PageQuery::kScriptFolder) || !name.ends_with(".txt")) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment.front() == '.' || !std::all_of(segment.begin(), segment.end(), isNameCharacter))
      return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> PageQuery::toArguments(std::string_view query, std::string& error) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<std::string> arguments;
  std::set<std::string, std::less<>> seen;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    // Splitting comes before decoding, so an escaped '&' or '=' stays part of its value. A pair
    // without '=' is all key, with an empty value.
    const auto key = percentDecoded(pair.substr(0, eq));
    const auto value = percentDecoded(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
    if (!key || !value) {
      error = "the page address has a malformed escape in '" + std::string(pair) + "'";
      return std::nullopt;
    }
    // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would be
    // negative and count as control characters.
    if (std::any_of(value->begin(), value->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
      error = "the page address's '" + *key + "' holds a control character";
      return std::nullopt;
    }
    const bool isValueKey = std::find(kValueKeys.begin(), kValueKeys.end(), *key) != kValueKeys.end();
    if (!isValueKey && *key != kFlagKey) {
      error = "the page address gives '" + *key + "', which is not one of level, vehicle, scene, script, log-level, "
              "frame-seconds, ad-fill, render-scale, quality, offline";
      return std::nullopt;
    }
    // Compares decoded keys, so "level=1&l%65vel=2" counts as given twice.
    if (!seen.insert(*key).second) {
      error = "the page address gives '" + *key + "' twice";
      return std::nullopt;
    }
    if (*key == kFlagKey) {
      if (*value != "" && *value != "1" && *value != "true") {
        error = "the page address's 'offline' takes no value, 1 or true, not '" + *value + "'";
        return std::nullopt;
      }
      arguments.push_back("--offline");
      continue;
    }
    if (*key == "script") {
      // Works on the decoded value, so "%2e%2e" is judged as "..".
      if (!isSafeScriptName(*value)) {
        error = "the page address's script '" + *value + "' is not a .txt file under " + std::string(kScriptFolder) +
                " (letters, digits, '-', '_' and '.' only, no hidden or empty part)";
        return std::nullopt;
      }
      arguments.push_back("--script=/" + *value);
      continue;
    }
    // One argument, so a value that starts with dashes stays a value.
    arguments.push_back("--" + *key + "=" + *value);
  }
  return arguments;
}

}  // namespace engine
