/*
 * Maps each ad format to its reporting label, a view of a string literal that never expires.
 */
#include "sdk/ads/AdFormat.h"

namespace engine {

std::string_view adFormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APP_OPEN";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MediumRectangle: return "MREC";
  }
  return "UNKNOWN";
}

}  // namespace engine
