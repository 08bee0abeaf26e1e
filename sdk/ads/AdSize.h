#pragma once

namespace engine {

// The size of an ad-network banner view, in density-independent points.
struct AdSize {
  int widthDp = 320;
  int heightDp = 50;

  // The network's standard banner.
  static constexpr AdSize standardBanner() { return {320, 50}; }
  static constexpr AdSize custom(int widthDp, int heightDp) { return {widthDp, heightDp}; }

  friend bool operator==(const AdSize&, const AdSize&) = default;
};

}  // namespace engine
