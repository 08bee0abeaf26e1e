#include "runtime/levels/PropOverlaps.h"

#include <map>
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
  return a.kind == LevelPiece::Kind::Solid && b.kind == LevelPiece::Kind::Solid;
}

// Local poses below an animator, so that looking along its travel leaves
// the level as it was.
class SavedPoses {
 public:
  explicit SavedPoses(Transform& root) { save(root); }
  ~SavedPoses() {
    for (const auto& [transform, position, rotation, scale] : poses_) {
      transform->setLocalPosition(position);
      transform->setLocalRotation(rotation);
      transform->setLocalScale(scale);
    }
  }
  SavedPoses(const SavedPoses&) = delete;
  SavedPoses& operator=(const SavedPoses&) = delete;

 private:
  void save(Transform& t) {
    poses_.emplace_back(&t, t.localPosition(), t.localRotation(), t.localScale());
    for (Transform* child : t.children()) save(*child);
  }
  std::vector<std::tuple<Transform*, Vec3, Quat, Vec3>> poses_;
};

}  // namespace

std::vector<PropOverlap> PropOverlaps::find(LevelPieces& level, float toleranceMetres) {
  std::vector<PropOverlap> found;
  auto& pieces = level.pieces;
  std::map<std::pair<std::size_t, std::size_t>, bool> atStart;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      if (mayOverlap(pieces[i], pieces[j])) continue;
      const float depth = penetrationMetres(pieces[i].box, pieces[j].box);
      if (depth <= toleranceMetres) continue;
      atStart[{i, j}] = true;
      found.push_back({pieces[i].path, pieces[j].path, depth, std::nullopt});
    }
  for (Animator* mover : level.movers) {
    const AnimationClip& clip = *mover->chosenClip();
    std::vector<std::size_t> moving;
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].collider->transform().isChildOf(mover->transform()) || &pieces[i].collider->object() == &mover->object())
        moving.push_back(i);
    if (moving.empty()) continue;
    std::map<std::pair<std::size_t, std::size_t>, PropOverlap> worst;
    {
      const SavedPoses saved(mover->transform());
      for (float t = kTravelStepSeconds; t < clip.lengthSeconds(); t += kTravelStepSeconds) {
        mover->pose(clip, t);
        for (std::size_t m : moving) pieces[m].refresh();
        for (std::size_t m : moving)
          for (std::size_t other = 0; other < pieces.size(); ++other) {
            const std::pair<std::size_t, std::size_t> key{std::min(m, other), std::max(m, other)};
            if (other == m || mayOverlap(pieces[m], pieces[other]) || atStart.count(key)) continue;
            const float depth = penetrationMetres(pieces[m].box, pieces[other].box);
            auto it = worst.find(key);
            if (depth > toleranceMetres && (it == worst.end() || depth > it->second.metres))
              worst[key] = {pieces[m].path, pieces[other].path, depth, t};
          }
      }
    }
    for (std::size_t m : moving) pieces[m].refresh();
    for (auto& [key, overlap] : worst) found.push_back(std::move(overlap));
  }
  return found;
}

}  // namespace engine
