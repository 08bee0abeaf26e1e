#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/types/ReferenceResolver.h"
#include "platform/core/SceneObject.h"

namespace engine {

class World;

// Reads a scene file into objects that are not yet in the world. A file
// with any fault is refused whole, with a message naming the file, the
// object, the component and the field; nothing of it reaches the world.
//
// File: {"materials": [{"name", "colour", "texture", "emissive", "decal", "tiling"}],
//        "objects": [object]}
// object: {"name", "tag", "active", "position", "rotation" (Euler degrees),
//          "scale", "components": [{"type", "enabled", fields...}],
//          "children": [object]}
//      or {"include": "Levels/Level01", overrides of the keys above}, which
//          stands for the one object of the file assetRoot/Levels/Level01.json.
class SceneReader : private ReferenceResolver {
 public:
  struct Result {
    bool ok = false;
    std::string error;
    std::vector<std::unique_ptr<SceneObject>> objects;  // depth-first order
  };

  explicit SceneReader(World& world) : world_(world) {}
  Result read(const std::filesystem::path& file);
  Result readJson(const nlohmann::json& scene, const std::string& fileLabel);
  // The include `name` alone, with its "active" set to `active`, for the
  // scene already loaded: references that its own objects do not satisfy
  // resolve among every object in the world (not only the survivors).
  Result readInto(const std::string& name, bool active);

  // Scene and include names: letters, digits, '_' and '-', segments joined by '/'.
  static bool isValidName(const std::string& name);

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string objectPath;
  };
  SceneObject* build(const nlohmann::json& entry, SceneObject* parent, int depth);
  nlohmann::json resolveInclude(const nlohmann::json& entry, int depth);
  void addComponent(SceneObject& object, const nlohmann::json& entry);
  void readFields(const PendingFields& pending);
  void defineMaterials(const nlohmann::json& list);
  SceneObject* findObject(const std::string& path) override;
  Material* findMaterial(const std::string& name) override;

  World& world_;
  std::string file_;
  std::vector<std::unique_ptr<SceneObject>> built_;
  std::map<std::string, SceneObject*> byPath_;
  int nesting_ = 0;  // children levels of the object being built
  bool resolveInWorld_ = false;
  std::vector<PendingFields> pending_;
  // Included files stay alive until their fields are read.
  std::vector<std::unique_ptr<nlohmann::json>> includes_;
  // Each included file as parsed, by path; an include takes a copy to apply its overrides to.
  std::map<std::string, nlohmann::json> parsedIncludes_;
};

}  // namespace engine
