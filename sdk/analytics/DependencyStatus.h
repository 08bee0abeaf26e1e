#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The answer of the analytics SDK's dependency check: Available, or why the SDK
// cannot run on this device.
enum class DependencyStatus {
  Available,
  StorageUnavailable,  // the local event store cannot be opened or written
  UpdateRequired,
  Updating,
  Disabled,
  PermissionDenied,
  Other,
};

// The status's name as written in logs and settings: "Available", "StorageUnavailable", ...
std::string_view dependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name);

}  // namespace engine
