/*
 * Pairs each error code with one fixed text, so that an AdError built from a code alone reads the
 * same in every log.
 */
#include "sdk/ads/AdError.h"

namespace engine {

namespace {

const char* standardMessage(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::None: return "";
    case AdErrorCode::NoFill: return "No fill: no ad network had an ad for this request";
    case AdErrorCode::NoNetwork: return "No internet connection";
    case AdErrorCode::NotInitialised: return "The SDK has not finished initialising";
    case AdErrorCode::InvalidRequest: return "Invalid request: empty ad unit identifier or unusable ad size";
    case AdErrorCode::AdNotReady: return "No ad is loaded for this ad unit";
    case AdErrorCode::FullScreenAdAlreadyShowing: return "Another full-screen ad is already showing";
    case AdErrorCode::DisplayFailed: return "The ad could not be displayed";
  }
  // Reached only by a number cast to the enum that matches no enumerator. The switch has no
  // default, so compilers can warn about a new code without a text.
  return "Unknown error";
}

}  // namespace

AdError AdError::of(AdErrorCode code) { return {code, standardMessage(code)}; }

}  // namespace engine
