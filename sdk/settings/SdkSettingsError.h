#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A settings file that cannot be used; the message names the file and the key.
class SdkSettingsError : public std::runtime_error {
 public:
  explicit SdkSettingsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
