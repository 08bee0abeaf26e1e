#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class Material;
class SceneObject;

// A scene file value that does not fit its field. The scene reader adds the
// file, object, component and field to the message.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Finds what a scene file's references name while a scene is read.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // An object by its path of names from the scene root ("Canvas/PausePanel"),
  // looked up in the scene being read, then among surviving objects.
  virtual SceneObject* findObject(const std::string& path) = 0;
  virtual Material* findMaterial(const std::string& name) = 0;
};

}  // namespace engine
