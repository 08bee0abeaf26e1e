#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// Objects of that name below `root` (not `root` itself), depth first in child order.
std::vector<SceneObject*> descendantsNamed(const SceneObject& root, const std::string& name);
// The first of them, or nullptr.
SceneObject* firstDescendantNamed(const SceneObject& root, const std::string& name);

}  // namespace engine
