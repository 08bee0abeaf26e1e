/*
 * Measures the free space on four sides of a car in a bay by working in the bay's own frame. Each
 * obstacle box at car height has its eight corners turned into bay x/z and reduced to a convex
 * footprint, which is then cut to the strip beside the car and to the strip ahead of and behind
 * it. What remains in a strip offers a gap to one side, and the smallest offer within reach wins.
 * The tightest side is picked from those results afterwards.
 */
#include "runtime/levels/SpotClearance.h"

#include <algorithm>
#include <limits>

#include "platform/core/Transform.h"

namespace engine {

namespace {

using Polygon = std::vector<Vec2>;

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line or coincide.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull, counter-clockwise (monotone chain).
Polygon hull(Polygon points) {
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  // Both chains are written into this one buffer, so it is sized well above the final corner count
  // and trimmed at the end.
  Polygon out(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(out[k - 2], out[k - 1], points[i]) <= 0.0f) --k;
    out[k++] = points[i];
  }
  // The last sorted point already closes the lower chain, so the walk back starts one before it;
  // `lower` stops the pops from eating into that chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(out[k - 2], out[k - 1], points[i]) <= 0.0f) --k;
    out[k++] = points[i];
  }
  // The upper chain ends on the starting point again, so that repeat is dropped.
  out.resize(k - 1);
  return out;
}

// The part of `polygon` where coordinate `axis` is at least `limit`
// (`keepAbove`) or at most `limit`.
Polygon clip(const Polygon& polygon, int axis, float limit, bool keepAbove) {
  const auto inside = [&](Vec2 p) { return keepAbove ? p[axis] >= limit : p[axis] <= limit; };
  Polygon out;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) out.push_back(a);
    // The divisor cannot be zero, since a and b lie on different sides of the limit. From -1 to 3
    // with limit 2 the factor is 3 / 4.
    if (inside(a) != inside(b)) out.push_back(a + (b - a) * ((limit - a[axis]) / (b[axis] - a[axis])));
  }
  return out;
}

Polygon band(const Polygon& polygon, int axis, float low, float high) {
  return clip(clip(polygon, axis, low, true), axis, high, false);
}

struct Extent {
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  float mean = 0.0f;
};

Extent extent(const Polygon& polygon, int axis) {
  Extent e;
  for (Vec2 p : polygon) {
    e.low = std::min(e.low, p[axis]);
    e.high = std::max(e.high, p[axis]);
    // The average of the corners, not the centre of area; it only decides which side a piece
    // belongs to.
    e.mean += p[axis] / static_cast<float>(polygon.size());
  }
  return e;
}

}  // namespace

SpotClearance SpotClearance::measure(const Transform& bay, Vec3 carSizeMetres, const std::vector<LevelPiece>& pieces,
                                     float groundMetres) {
  SpotClearance result;
  const Vec3 origin = bay.position();
  const Quat toBay = glm::inverse(bay.rotation());
  const float halfWidth = 0.5f * carSizeMetres.x;
  const float halfLength = 0.5f * carSizeMetres.z;
  const float top = origin.y + carSizeMetres.y;
  const auto offer = [&](Side side, float metres, const std::string& path) {
    Gap& gap = result.sides[side];
    // On a tie the earlier piece stays.
    if (metres > kReachMetres || (gap.metres && *gap.metres <= metres)) return;
    gap = {metres, path};
  };
  for (const LevelPiece& piece : pieces) {
    if (piece.kind != LevelPiece::Kind::Obstacle) continue;
    if (piece.box.highestY() < origin.y + groundMetres || piece.box.lowestY() > top) continue;
    Polygon footprint;
    for (int i = 0; i < 8; ++i) {
      const Vec3 local = toBay * (piece.box.corner(i) - origin);
      footprint.push_back({local.x, local.z});
    }
    // An upright box drops its corners onto four ground points, twice each; the hull removes the
    // repeats.
    footprint = hull(std::move(footprint));
    // Beside the car: x is across the bay (+x right), y here is the bay's z.
    if (const Polygon beside = band(footprint, 1, -halfLength, halfLength); !beside.empty()) {
      const Extent across = extent(beside, 0);
      // With a half width of 0.9, a piece spanning x -2.0 to -1.4 leaves -0.9 + 1.4 = 0.5 on the
      // left.
      if (across.mean < 0.0f)
        offer(Left, -halfWidth - across.high, piece.path);
      else
        offer(Right, across.low - halfWidth, piece.path);
    }
    if (const Polygon ahead = band(footprint, 0, -halfWidth, halfWidth); !ahead.empty()) {
      const Extent along = extent(ahead, 1);
      if (along.mean > 0.0f)
        offer(Front, along.low - halfLength, piece.path);
      else
        offer(Back, -halfLength - along.high, piece.path);
    }
  }
  return result;
}

std::optional<SpotClearance::Side> SpotClearance::tightest() const {
  std::optional<Side> best;
  for (int s = Left; s <= Back; ++s) {
    const auto& gap = sides[static_cast<std::size_t>(s)];
    // The strict comparison lets the earlier side in enum order win a tie.
    if (gap.metres && (!best || *gap.metres < *sides[*best].metres)) best = static_cast<Side>(s);
  }
  return best;
}

}  // namespace engine
