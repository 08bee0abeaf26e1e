#include <exception>
#include <string_view>

#include "FuzzTargets.h"
#include "sdk/settings/SdkSettings.h"

int fuzzSdkSettings(const std::uint8_t* data, std::size_t size) {
  try {
    engine::SdkSettings::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const std::exception&) {
    // A refused file is an answer; only a crash or a hang is a finding.
  }
  return 0;
}
