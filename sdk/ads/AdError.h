#pragma once

#include <string>

#include "sdk/ads/AdErrorCode.h"

namespace engine {

// A failed load or show: a code for programs and a message for the log.
struct AdError {
  AdErrorCode code = AdErrorCode::None;
  std::string message;

  // The error with the SDK's standard message for `code`.
  static AdError of(AdErrorCode code);
};

}  // namespace engine
