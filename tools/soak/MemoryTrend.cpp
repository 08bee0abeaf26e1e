/*
 * Keeps resident-memory samples in the order they are added and compares the lowest of an early
 * third with the lowest of the latest third.
 */
#include "tools/soak/MemoryTrend.h"

#include <algorithm>
#include <fstream>

#include <unistd.h>

namespace soak {

MemoryTrend::MemoryTrend(std::size_t warmUpSamples, double boundMb)
    : warmUpSamples_(warmUpSamples), boundMb_(boundMb) {}

void MemoryTrend::add(double residentMb) { samples_.push_back(residentMb); }

double MemoryTrend::growthMb() const {
  // Three samples past warm-up make a third at least one sample long, so neither min_element below
  // gets an empty range.
  if (samples_.size() < warmUpSamples_ + 3) return 0.0;
  const auto begin = samples_.begin() + static_cast<std::ptrdiff_t>(warmUpSamples_);
  // Integer division leaves the remainder in the middle: with a warm-up of 2 and 9 samples,
  // samples 3-4 are compared with 8-9.
  const auto third = static_cast<std::ptrdiff_t>((samples_.end() - begin) / 3);
  const double early = *std::min_element(begin, begin + third);
  const double late = *std::min_element(samples_.end() - third, samples_.end());
  return std::max(0.0, late - early);
}

double MemoryTrend::firstMb() const { return samples_.empty() ? 0.0 : samples_.front(); }
double MemoryTrend::lastMb() const { return samples_.empty() ? 0.0 : samples_.back(); }
double MemoryTrend::peakMb() const {
  return samples_.empty() ? 0.0 : *std::max_element(samples_.begin(), samples_.end());
}

double MemoryTrend::residentMb() {
  // statm: total and resident size, in pages.
  std::ifstream statm("/proc/self/statm");
  long totalPages = 0;
  long residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return 0.0;
  // 25600 pages of 4096 bytes give 100 MB.
  return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace soak
