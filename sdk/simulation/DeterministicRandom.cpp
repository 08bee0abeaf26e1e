/*
 * Turns the output of one seeded generator into fractions and derives the other draws from them,
 * each call using up exactly one output.
 */
#include "sdk/simulation/DeterministicRandom.h"

#include <algorithm>

namespace engine {

double DeterministicRandom::uniform() {
  // The top 53 bits fill a double's mantissa exactly.
  return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

bool DeterministicRandom::chance(double probability) { return uniform() < probability; }

double DeterministicRandom::between(double low, double high) { return low + (high - low) * uniform(); }

std::size_t DeterministicRandom::index(std::size_t count) {
  const auto drawn = static_cast<std::size_t>(uniform() * static_cast<double>(count));
  // A huge count can round up when converted to double; the cap keeps the result below count.
  return std::min(drawn, count - 1);
}

}  // namespace engine
