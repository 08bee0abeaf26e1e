#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace engine {

// The draws of the simulated SDKs: fills, display failures, networks, revenue.
// The generator is fully specified by the standard and the conversions below are
// our own (the standard distributions differ between libraries), so one seed
// gives the same run on every build, which is what makes SDK tests repeatable.
class DeterministicRandom {
 public:
  explicit DeterministicRandom(std::uint64_t seed) : generator_(seed) {}

  // Uniform in [0, 1).
  double uniform();
  // True with the given probability: never for 0 or less, always for 1 or more.
  bool chance(double probability);
  // Uniform in [low, high].
  double between(double low, double high);
  // Uniform in [0, count); count must be positive.
  std::size_t index(std::size_t count);

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
