#pragma once

namespace engine {

// Why an advertising SDK could not load or show an ad. Both simulated SDKs use
// the same codes; the numbers are stable so they can be logged and compared.
enum class AdErrorCode {
  None = 0,
  NoFill = 204,                      // no network had an ad for the request
  NoNetwork = 1001,                  // the device could not reach the ad servers
  NotInitialised = 1002,             // the SDK had not finished its start-up
  InvalidRequest = 1003,             // empty ad unit identifier or unusable size
  AdNotReady = 1004,                 // show asked for an ad that is not loaded
  FullScreenAdAlreadyShowing = 1005, // show asked while another full-screen ad is up
  DisplayFailed = 1006,              // the loaded ad could not be rendered
};

}  // namespace engine
