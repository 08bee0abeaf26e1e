/*
 * Maps event kinds to fixed names; the views point at string literals, so they stay valid for the
 * whole run.
 */
#include "sdk/ads/AdEventKind.h"

namespace engine {

std::string_view adEventKindName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded: return "Loaded";
    case AdEventKind::LoadFailed: return "LoadFailed";
    case AdEventKind::Displayed: return "Displayed";
    case AdEventKind::DisplayFailed: return "DisplayFailed";
    case AdEventKind::Hidden: return "Hidden";
    case AdEventKind::RevenuePaid: return "RevenuePaid";
    case AdEventKind::RewardReceived: return "RewardReceived";
  }
  // Only a value outside the enumerators gets here.
  return "Unknown";
}

}  // namespace engine
