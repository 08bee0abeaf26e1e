/*
 * Looks an obstacle's kind up in a fixed table of nouns and builds the sentence for the fail panel
 * from the result.
 */
#include "Assets/Scripts/gameplay/TouchReason.h"

#include <array>
#include <string_view>
#include <utility>

namespace {
// Every kind the levels give their obstacles, with the words the player reads.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kNouns{{
    {"cone", "a cone"},
    {"wall", "a wall"},
    {"car", "a car"},
    {"van", "a van"},
    {"truck", "a tow truck"},
    {"ambulance", "an ambulance"},
    {"barrier", "a barrier"},
    {"gate", "a gate"},
    {"bollard", "a bollard"},
    {"pillar", "a pillar"},
    {"bin", "a bin"},
    {"person", "a person"},
    {"mine", "a mine"},
}};
}  // namespace

// The match is exact, including case, so an empty kind finds nothing.
std::optional<std::string> TouchReason::noun(const std::string& kind) {
  for (const auto& [known, words] : kNouns) {
    if (known == kind) return std::string(words);
  }
  return std::nullopt;
}

// The kind "truck" gives "You touched a tow truck"; a kind missing from the table gives kUnknown
// whole, without the opening words.
std::string TouchReason::of(const std::string& kind) {
  const std::optional<std::string> what = noun(kind);
  return what ? "You touched " + *what : kUnknown;
}
