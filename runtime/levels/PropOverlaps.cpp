/*
 * Finds overlapping pieces in two passes: first each pair as the level stands, then the pieces
 * each animator carries against the others along its clip. Pairs found in the first pass are
 * handed to the second, so they are not reported again with a time. The boxes in the pieces are
 * shared working state: the second pass poses the scene and refreshes them, and has to put both
 * back before the next animator's turn.
 */
#include "runtime/levels/PropOverlaps.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "platform/animation/Animator.h"
#include "platform/bodies/Collider.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

bool mayOverlap(const LevelPiece& a, const LevelPiece& b) {
  if (a.prop == b.prop) return true;
  if (a.wall && b.wall) return true;
  // What remains counts only if a touch on one of the two can fail the level: an obstacle in a
  // solid piece does, solid in solid does not.
  return a.kind == LevelPiece::Kind::Solid && b.kind == LevelPiece::Kind::Solid;
}

// Local poses below an animator, so that looking along its travel leaves
// the level as it was.
class SavedPoses {
 public:
  explicit SavedPoses(Transform& root) { save(root); }
  // Local values are written back, so parents and children can be restored in any order.
  ~SavedPoses() {
    for (const auto& [transform, position, rotation, scale] : poses_) {
      transform->setLocalPosition(position);
      transform->setLocalRotation(rotation);
      transform->setLocalScale(scale);
    }
  }
  // A copy would write the old poses back a second time when it is destroyed.
  SavedPoses(const SavedPoses&) = delete;
  SavedPoses& operator=(const SavedPoses&) = delete;

 private:
  void save(Transform& t) {
    poses_.emplace_back(&t, t.localPosition(), t.localRotation(), t.localScale());
    for (Transform* child : t.children()) save(*child);
  }
  std::vector<std::tuple<Transform*, Vec3, Quat, Vec3>> poses_;
};

using Pair = std::pair<std::size_t, std::size_t>;

// Smaller index first, so that (7, 2) and (2, 7) are one key, and the same key `find` stores for
// the pair.
Pair pairOf(std::size_t a, std::size_t b) { return {std::min(a, b), std::max(a, b)}; }

// The pieces `mover` carries: its own and its descendants'.
std::vector<std::size_t> carriedBy(const Animator& mover, const std::vector<LevelPiece>& pieces) {
  std::vector<std::size_t> carried;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Transform& at = pieces[i].collider->transform();
    if (&at == &mover.transform() || at.isChildOf(mover.transform())) carried.push_back(i);
  }
  return carried;
}

// The deepest overlap of each pair a moving piece runs into along one pass
// of its clip, leaving out the pairs in `known`.
void alongTravel(Animator& mover, std::vector<LevelPiece>& pieces, const std::set<Pair>& known, float toleranceMetres,
                 std::vector<PropOverlap>& found) {
  // Dereferenced without a test because LevelPieces::read takes only animators that have a chosen
  // clip.
  const AnimationClip& clip = *mover.chosenClip();
  const std::vector<std::size_t> moving = carriedBy(mover, pieces);
  if (moving.empty()) return;
  std::map<Pair, PropOverlap> worst;
  {
    // The braces matter: the saved poses are restored where this scope ends, before the boxes are
    // refreshed for the last time. Without them the boxes would keep the last pose of the clip.
    const SavedPoses saved(mover.transform());
    // Rounded down: a clip of 1.25 s is looked at 12 times, the last at 1.2 s. Steps start at 1
    // because `find` has already compared the pieces where they stand.
    const int steps = static_cast<int>(clip.lengthSeconds() / PropOverlaps::kTravelStepSeconds);
    for (int step = 1; step <= steps; ++step) {
      const float t = static_cast<float>(step) * PropOverlaps::kTravelStepSeconds;
      mover.pose(clip, t);
      // All carried boxes are brought to time `t` before any is compared, since two carried pieces
      // can be a pair.
      for (std::size_t m : moving) pieces[m].refresh();
      for (std::size_t m : moving)
        for (std::size_t other = 0; other < pieces.size(); ++other) {
          const Pair key = pairOf(m, other);
          if (other == m || mayOverlap(pieces[m], pieces[other]) || known.count(key)) continue;
          const float depth = penetrationMetres(pieces[m].box, pieces[other].box);
          // With 0.050 m stored from 0.3 s, a depth of 0.0505 m at 0.4 s changes nothing, while
          // 0.052 m replaces it.
          const auto it = worst.find(key);
          // The first moment it is deepest (a millimetre decides), not a rounding later.
          if (depth > toleranceMetres && (it == worst.end() || depth > it->second.metres + 0.001f))
            worst[key] = {pieces[m].path, pieces[other].path, depth, t};
        }
    }
  }
  for (std::size_t m : moving) pieces[m].refresh();
  for (auto& [key, overlap] : worst) found.push_back(std::move(overlap));
}

}  // namespace

std::vector<PropOverlap> PropOverlaps::find(LevelPieces& level, float toleranceMetres) {
  std::vector<PropOverlap> found;
  auto& pieces = level.pieces;
  std::set<Pair> atStart;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      if (mayOverlap(pieces[i], pieces[j])) continue;
      const float depth = penetrationMetres(pieces[i].box, pieces[j].box);
      // A depth of exactly the tolerance still passes.
      if (depth <= toleranceMetres) continue;
      atStart.insert({i, j});
      found.push_back({pieces[i].path, pieces[j].path, depth, std::nullopt});
    }
  // Each animator travels alone, with the others standing at their start.
  for (Animator* mover : level.movers) alongTravel(*mover, pieces, atStart, toleranceMetres, found);
  return found;
}

}  // namespace engine
