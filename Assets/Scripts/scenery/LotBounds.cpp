/*
 * Walks the objects below a level group and stretches a rectangle around them. Each object gives
 * its position and, if it has a mesh renderer, its shape's corners; the group's own position is
 * not counted.
 */
#include "Assets/Scripts/scenery/LotBounds.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace {

// The corners of the object's unit shape (every mesh shape and box collider
// is unit sized before the object's scale), seen from above.
void includeUnitShape(LotBounds& bounds, const engine::SceneObject& object) {
  const engine::Mat4 m = object.transform().localToWorldMatrix();
  for (float x : {-0.5f, 0.5f}) {
    for (float z : {-0.5f, 0.5f}) {
      // The matrix carries rotation and scale, so a 2 x 4 m piece turned by 90 degrees covers 4 x
      // 2 m.
      const engine::Vec4 corner = m * engine::Vec4(x, 0.0f, z, 1.0f);
      bounds.include({corner.x, corner.z});
    }
  }
}

void visit(LotBounds& bounds, const engine::SceneObject& object) {
  const engine::Vec3 p = object.transform().position();
  bounds.include({p.x, p.z});
  if (object.getComponent<engine::MeshRenderer>()) includeUnitShape(bounds, object);
  for (const engine::Transform* child : object.transform().children()) visit(bounds, child->object());
}

}  // namespace

LotBounds LotBounds::of(const engine::SceneObject& group) {
  LotBounds bounds;
  for (const engine::Transform* child : group.transform().children()) visit(bounds, child->object());
  return bounds;
}

void LotBounds::include(engine::Vec2 point) {
  // The first point sets both corners; comparing it with the initial zeros would stretch the
  // rectangle to the origin.
  if (empty) {
    min = max = point;
    empty = false;
    return;
  }
  min = glm::min(min, point);
  max = glm::max(max, point);
}

LotBounds LotBounds::grown(float metres) const {
  LotBounds b = *this;
  // An empty rectangle stays as it is instead of becoming a square about the origin.
  if (!empty) {
    b.min -= engine::Vec2(metres);
    b.max += engine::Vec2(metres);
  }
  return b;
}
