#pragma once

#include <string>

namespace engine {

// One ad as the mediation SDK reports it: which ad unit it filled, in which
// format, from which network, and what its impression earns.
struct AdInfo {
  std::string adUnitId;
  std::string adFormat;  // adFormatLabel() of its format
  std::string networkName;
  double revenueUsd = 0.0;
};

}  // namespace engine
