/*
 * Translates dependency statuses to and from their names with one table searched in both
 * directions, so the two functions cannot disagree on a spelling.
 */
#include "sdk/analytics/DependencyStatus.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// The size is written out, so a new status needs both a row here and a larger count.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 7> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::StorageUnavailable, "StorageUnavailable"},
    {DependencyStatus::UpdateRequired, "UpdateRequired"},
    {DependencyStatus::Updating, "Updating"},
    {DependencyStatus::Disabled, "Disabled"},
    {DependencyStatus::PermissionDenied, "PermissionDenied"},
    {DependencyStatus::Other, "Other"},
}};

}  // namespace

std::string_view dependencyStatusName(DependencyStatus status) {
  for (const auto& [value, name] : kNames) {
    if (value == status) return name;
  }
  // Reached only by a value that has no row in the table.
  return "Other";
}

std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name) {
  for (const auto& [value, known] : kNames) {
    if (known == name) return value;
  }
  // The match is exact, so "available" in lower case finds nothing.
  return std::nullopt;
}

}  // namespace engine
