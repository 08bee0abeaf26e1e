#include "Assets/Scripts/scenery/LotBounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace {

// NaN and infinities are out of reach too.
bool withinReach(engine::Vec2 point) {
  return std::abs(point.x) <= LotBounds::kReachMetres && std::abs(point.y) <= LotBounds::kReachMetres;
}

void note(std::string& first, int& count, const engine::SceneObject& object) {
  if (count++ == 0) first = object.path();
}

// The object's place and the corners of its unit shape (every mesh shape
// and box collider is unit sized before the object's scale), seen from
// above; all of them or, when any is out of reach, none.
void includeObject(LotBounds& bounds, LotPieceFaults& faults, const engine::SceneObject& object) {
  const engine::Vec3 p = object.transform().position();
  std::vector<engine::Vec2> points{{p.x, p.z}};
  if (object.getComponent<engine::MeshRenderer>()) {
    const engine::Mat4 m = object.transform().localToWorldMatrix();
    for (float x : {-0.5f, 0.5f}) {
      for (float z : {-0.5f, 0.5f}) {
        const engine::Vec4 corner = m * engine::Vec4(x, 0.0f, z, 1.0f);
        points.push_back({corner.x, corner.z});
      }
    }
  }
  if (!std::all_of(points.begin(), points.end(), withinReach)) {
    note(faults.firstOutside, faults.outside, object);
    return;
  }
  for (engine::Vec2 point : points) bounds.include(point);
}

void visit(LotBounds& bounds, LotPieceFaults& faults, const engine::SceneObject& object) {
  includeObject(bounds, faults, object);
  const engine::Vec3 scale = object.transform().localScale();
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) note(faults.firstFlat, faults.flat, object);
  for (const engine::Transform* child : object.transform().children()) visit(bounds, faults, child->object());
}

}  // namespace

LotBounds LotBounds::of(const engine::SceneObject& group, LotPieceFaults* faults) {
  LotBounds bounds;
  LotPieceFaults unused;
  for (const engine::Transform* child : group.transform().children()) visit(bounds, faults ? *faults : unused, child->object());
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
