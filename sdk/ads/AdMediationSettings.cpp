/*
 * Selects the settings of one ad format, for reading or for changing in place.
 */
#include "sdk/ads/AdMediationSettings.h"

namespace engine {

const AdFormatSettings& AdMediationSettings::format(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::AppOpen: return appOpen;
    case AdFormat::Banner: return banner;
    case AdFormat::MediumRectangle: return mediumRectangle;
  }
  return interstitial;
}

AdFormatSettings& AdMediationSettings::format(AdFormat format) {
  // Reuses the const overload's switch; this object is not const here, so callers may write
  // through the result.
  return const_cast<AdFormatSettings&>(static_cast<const AdMediationSettings&>(*this).format(format));
}

}  // namespace engine
