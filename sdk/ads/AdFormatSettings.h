#pragma once

namespace engine {

// How the simulated ad networks answer requests for one ad format.
struct AdFormatSettings {
  double fillRate = 0.9;             // chance that a load finds an ad, 0 to 1
  double loadLatencySeconds = 1.0;   // real time from a load request to its answer
  double revenueMinUsd = 0.001;      // revenue of one impression, drawn uniformly
  double revenueMaxUsd = 0.01;       // between these two
};

}  // namespace engine
