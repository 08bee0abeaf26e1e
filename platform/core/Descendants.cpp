/*
 * Finds objects by name below a root with one shared walk. The visitor's return value decides
 * whether the walk goes on, so one search collects every match and the other stops at the first.
 */
#include "platform/core/Descendants.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

template <typename Visit>
void walkBelow(const SceneObject& root, Visit visit) {
  const auto& top = root.transform().children();
  // Children are pushed in reverse so that the first is popped first: with children A and B, and
  // A1 under A, the visits run A, A1, B.
  std::vector<Transform*> stack(top.rbegin(), top.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (!visit(t->object())) return;
    stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
  }
}

}  // namespace

std::vector<SceneObject*> descendantsNamed(const SceneObject& root, const std::string& name) {
  std::vector<SceneObject*> found;
  walkBelow(root, [&](SceneObject& o) {
    if (o.name() == name) found.push_back(&o);
    return true;
  });
  return found;
}

SceneObject* firstDescendantNamed(const SceneObject& root, const std::string& name) {
  SceneObject* found = nullptr;
  walkBelow(root, [&](SceneObject& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
