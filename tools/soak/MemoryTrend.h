#pragma once

#include <cstddef>
#include <vector>

namespace soak {

// Resident memory sampled once per run. Growth counts only when it is steady:
// the lowest sample of the latest third of the runs after warm-up against the
// lowest of the first third, so a single large level or a burst of garbage
// that is given back does not fail a soak, while a leak of any size per run
// raises the floor and does.
class MemoryTrend {
 public:
  MemoryTrend(std::size_t warmUpSamples, double boundMb);

  void add(double residentMb);
  // How far the floor rose, in MB; 0 until there are three samples past warm-up.
  double growthMb() const;
  bool exceedsBound() const { return growthMb() > boundMb_; }
  double boundMb() const { return boundMb_; }
  double firstMb() const;
  double lastMb() const;
  double peakMb() const;

  // This process's resident set, in MB; 0 where /proc is not there.
  static double residentMb();

 private:
  std::size_t warmUpSamples_;
  double boundMb_;
  std::vector<double> samples_;
};

}  // namespace soak
