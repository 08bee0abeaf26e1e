/*
 * Walks a level group's object tree once and sorts what it finds into the bay, the movers and the
 * colliders the car can meet. Each collider kept becomes a piece with its own world box, and
 * LevelPiece::refresh makes that box again through the same boxOf. A piece holds plain pointers
 * into the scene, so it must not outlive the objects it was read from.
 */
#include "runtime/levels/LevelPieces.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "Assets/Scripts/gameplay/Obstacles.h"
#include "platform/animation/Animator.h"
#include "platform/bodies/Collider.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

constexpr const char* kWallModel = "Models/props/wall";

// Every object below `root` (not `root` itself), hidden ones too.
void collectBelow(Transform& root, std::vector<SceneObject*>& out) {
  for (Transform* child : root.children()) {
    out.push_back(&child->object());
    collectBelow(*child, out);
  }
}

// Climbs until the parent is `level`: for level/Gate/Arm/Tip the answer is "Gate". An object
// directly below `level` gives its own name.
std::string propOf(const SceneObject& object, const SceneObject& level) {
  const SceneObject* at = &object;
  while (at->parent() && at->parent() != &level) at = at->parent();
  return at->name();
}

bool drawnAsWall(const SceneObject& object) {
  const auto* renderer = object.getComponent<MeshRenderer>();
  return renderer && renderer->model == kWallModel;
}

}  // namespace

// The size is multiplied in last, so it stretches the box about the collider's centre without
// scaling the centre offset. A capsule lower than its own diameter is raised to it: radius 0.5 and
// height 0.6 give a box of 1 x 1 x 1. Any other collider class keeps a size of zero.
SolidBox boxOf(const Collider& collider) {
  Vec3 size{0.0f};
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
    size = box->size;
  else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
    size = Vec3(2.0f * sphere->radius);
  else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
    size = {2.0f * capsule->radius, std::max(capsule->height, 2.0f * capsule->radius), 2.0f * capsule->radius};
  Mat4 toWorld = collider.transform().localToWorldMatrix();
  toWorld = glm::translate(toWorld, collider.center);
  return SolidBox::fromMatrix(glm::scale(toWorld, size));
}

void LevelPiece::refresh() { box = boxOf(*collider); }

LevelPieces LevelPieces::read(SceneObject& level) {
  LevelPieces read;
  std::vector<SceneObject*> objects;
  collectBelow(level.transform(), objects);
  for (SceneObject* object : objects) {
    const auto* collider = object->getComponent<Collider>();
    // The zone that completes the level when the player's car enters it;
    // the bay is the prop it belongs to.
    if (!read.spot && object->compareTag("End") && object->getComponent<Obstacles>())
      read.spot = object->parent() != &level ? &object->parent()->transform() : &object->transform();
    // Has to stay below the bay search, which also accepts hidden zones; hidden objects give
    // neither movers nor pieces.
    if (!object->activeInHierarchy()) continue;
    if (auto* animator = object->getComponent<Animator>(); animator && animator->animatePhysics && animator->chosenClip())
      read.movers.push_back(animator);
    // Comes after the movers, because an animator's object may have no collider itself and only
    // carry children that do.
    if (!collider || !collider->enabled()) continue;
    const bool obstacle = object->compareTag("obstacle");
    if (!obstacle && collider->isTrigger) continue;
    LevelPiece piece;
    piece.kind = obstacle ? LevelPiece::Kind::Obstacle : LevelPiece::Kind::Solid;
    piece.path = object->path();
    piece.prop = propOf(*object, level);
    piece.wall = drawnAsWall(*object);
    piece.collider = collider;
    piece.refresh();
    read.pieces.push_back(std::move(piece));
  }
  return read;
}

}  // namespace engine
