#pragma once

#include <string>

// Pieces of a level that the lot does not take as they are, each kind with
// the first such object's path and how many there are.
struct LotPieceFaults {
  // Farther from the origin than the lot reaches (or at no finite place):
  // left out of the lot's extent.
  std::string firstOutside;
  int outside = 0;
  // A zero in its scale: it neither shows nor collides.
  std::string firstFlat;
  int flat = 0;
};
