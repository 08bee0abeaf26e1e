#include "platform/core/SceneReader.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "platform/core/FieldCodec.h"
#include "platform/core/TextPosition.h"
#include "platform/core/World.h"
#include "platform/types/TypeRegistry.h"

namespace engine {

namespace {

// A fault with where it is; the reader turns it into the refusal message.
struct SceneError {
  std::string where;
  std::string what;
};

constexpr int kMaxIncludeDepth = 8;
// Deeper than any real scene; bounds the reader's recursion on hostile files.
constexpr int kMaxNesting = 64;
// Any value inside a file: well past objects nested kMaxNesting deep with
// their components, and shallow enough for the recursive copy an include takes.
constexpr int kMaxValueNesting = 4 * kMaxNesting;
const std::set<std::string> kObjectKeys{"name", "tag", "active", "position", "rotation", "scale", "components", "children", "include",
                                         "history"};

std::string objectLabel(const std::string& path) { return "object '" + path + "'"; }

// The parser's explanation without its own prefix and position:
// "[json.exception.parse_error.101] parse error at line 1, column 14: syntax
// error while parsing value - unexpected end of input" gives the text after
// "column 14: ".
std::string parserReason(const std::string& message) {
  // The search for ": " starts at "column " so that an earlier colon in the message cannot match.
  // A message without that shape is returned whole.
  const std::size_t column = message.find("column ");
  const std::size_t colon = column == std::string::npos ? std::string::npos : message.find(": ", column);
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

// The JSON document of an opened file, or the refusal's text: "is not valid
// JSON (line L, column C: what the parser expected)".
struct ParsedFile {
  nlohmann::json document;
  std::string fault;
};

// Why a parsed file nests too deep to be used, or nothing. Walks without
// recursion, so a hostile file is refused before anything copies it
// recursively (an include's overrides do) or the reader builds from it.
std::string nestingFault(const nlohmann::json& document) {
  struct Pending {
    const nlohmann::json* value;
    int values;   // containers around it
    int objects;  // "children" arrays around it
  };
  std::vector<Pending> stack{{&document, 0, 0}};
  while (!stack.empty()) {
    const Pending at = stack.back();
    stack.pop_back();
    if (at.objects > kMaxNesting) return "objects nest deeper than " + std::to_string(kMaxNesting) + " levels";
    if (at.values > kMaxValueNesting) return "values nest deeper than " + std::to_string(kMaxValueNesting) + " levels";
    if (at.value->is_object()) {
      for (const auto& [key, value] : at.value->items())
        stack.push_back({&value, at.values + 1, at.objects + (key == "children" ? 1 : 0)});
    } else if (at.value->is_array()) {
      for (const auto& value : *at.value) stack.push_back({&value, at.values + 1, at.objects});
    }
  }
  return {};
}

// Reads and parses one scene or level file; a fault says why it cannot be
// used, for a message that names the file.
ParsedFile parseFile(const std::filesystem::path& path) {
  ParsedFile parsed;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    parsed.fault = "is a folder, not a file";
    return parsed;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    parsed.fault = "cannot be opened";
    return parsed;
  }
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure& e) {
    parsed.fault = std::string("cannot be read (") + e.what() + ")";
    return parsed;
  }
  try {
    parsed.document = nlohmann::json::parse(text);
    const std::string tooDeep = nestingFault(parsed.document);
    if (!tooDeep.empty()) parsed.fault = "is refused: " + tooDeep;
  } catch (const nlohmann::json::parse_error& e) {
    parsed.fault = "is not valid JSON (" + lineAndColumn(text, e.byte) + ": " + parserReason(e.what()) + ")";
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double, for one: valid JSON the reader cannot hold.
    parsed.fault = std::string("cannot be read as JSON (") + e.what() + ")";
  }
  return parsed;
}

// A missing key gives the fallback. A malformed value is rethrown with the object and field added,
// since FieldError alone does not know where it happened.
Vec3 readVec3(const nlohmann::json& entry, const char* key, const Vec3& fallback, const std::string& where) {
  if (!entry.contains(key)) return fallback;
  try {
    return detail::readVector3(entry[key]);
  } catch (const FieldError& e) {
    throw SceneError{where + ", field '" + key + "'", e.what()};
  }
}

}  // namespace

bool SceneReader::isValidName(const std::string& name) {
  // The whole name must match: "Levels/Level01" passes, while "../x", "/x" and "a//b" fail because
  // dots and empty segments have no place in the pattern. The expression is static, so it is
  // compiled once.
  static const std::regex pattern("[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*");
  return std::regex_match(name, pattern);
}

SceneReader::Result SceneReader::read(const std::filesystem::path& file) {
  Result result;
  const ParsedFile parsed = parseFile(file);
  if (!parsed.fault.empty()) {
    result.error = "scene file '" + file.string() + "' " + parsed.fault;
    return result;
  }
  // The parsed document lives in this frame until readJson returns, which the pointers kept in
  // pending_ rely on.
  return readJson(parsed.document, file.string());
}

SceneReader::Result SceneReader::readJson(const nlohmann::json& scene, const std::string& fileLabel) {
  Result result;
  file_ = fileLabel;
  nesting_ = 0;
  try {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
      throw SceneError{"top level", "expected an object with an \"objects\" array"};
    // Materials come first so that findMaterial can already answer when the component fields are
    // read.
    if (scene.contains("materials")) defineMaterials(scene["materials"]);
    for (const auto& entry : scene["objects"]) build(entry, nullptr, 0);
    for (const auto& pending : pending_) readFields(pending);
  } catch (const SceneError& e) {
    result.error = "scene file '" + file_ + "': " + e.where + ": " + e.what;
    return result;
  }
  result.ok = true;
  // Reached only when every field was read; after a fault the result carries the message and an
  // empty object list.
  result.objects = std::move(built_);
  return result;
}

SceneReader::Result SceneReader::readInto(const std::string& name, bool active) {
  resolveInWorld_ = true;
  const nlohmann::json part = {{"objects", nlohmann::json::array({{{"include", name}, {"active", active}}})}};
  return readJson(part, (world_.settings().assetRoot / (name + ".json")).string());
}

void SceneReader::defineMaterials(const nlohmann::json& list) {
  if (!list.is_array()) throw SceneError{"materials", "expected an array"};
  for (const auto& m : list) {
    if (!m.is_object() || !m.contains("name") || !m["name"].is_string())
      throw SceneError{"materials", "every material needs a \"name\""};
    const std::string name = m["name"].get<std::string>();
    for (const auto& [key, value] : m.items()) {
      if (key != "name" && key != "colour" && key != "texture" && key != "emissive" && key != "decal" && key != "tiling" &&
          key != "tint")
        throw SceneError{"material '" + name + "'", "unknown key '" + key + "'"};
    }
    try {
      if (m.contains("colour")) detail::readVector4(m["colour"]);
      if (m.contains("tiling")) detail::readVector2(m["tiling"]);
      if (m.contains("texture") && !m["texture"].is_string()) detail::mismatch("a string", m["texture"]);
      for (const char* flag : {"emissive", "decal", "tint"}) {
        if (m.contains(flag) && !m[flag].is_boolean()) detail::mismatch("true or false", m[flag]);
      }
    } catch (const FieldError& e) {
      throw SceneError{"material '" + name + "'", e.what()};
    }
    // Materials belong to the world, not the scene: a renderer that survives
    // a scene change keeps a valid one.
    Material material;
    material.name = name;
    material.colour = m.contains("colour") ? detail::readVector4(m["colour"]) : Vec4(1.0f);
    material.texture = m.value("texture", std::string());
    material.emissive = m.value("emissive", false);
    material.decal = m.value("decal", false);
    material.tint = m.value("tint", false);
    if (m.contains("tiling")) material.tiling = detail::readVector2(m["tiling"]);
    world_.materials().define(material);
  }
}

nlohmann::json SceneReader::resolveInclude(const nlohmann::json& entry, int depth) {
  const std::string name = entry["include"].is_string() ? entry["include"].get<std::string>() : "";
  // Checked before the path is built: neither ".." nor an absolute path matches, so the name stays
  // relative to assetRoot. An include that is not a string is refused here too, with its JSON
  // shown in the message.
  if (!isValidName(name)) throw SceneError{"include", "not an include name: " + entry["include"].dump()};
  if (depth > kMaxIncludeDepth) throw SceneError{"include '" + name + "'", "includes nest too deep"};
  const auto path = world_.settings().assetRoot / (name + ".json");
  // A prefab placed many times (cones, walls, bays) is read and parsed once per scene.
  auto cached = parsedIncludes_.find(path.string());
  if (cached == parsedIncludes_.end()) {
    ParsedFile parsed = parseFile(path);
    if (!parsed.fault.empty()) throw SceneError{"include '" + name + "'", "file '" + path.string() + "' " + parsed.fault};
    if (!parsed.document.is_object())
      throw SceneError{"include '" + name + "'", "file '" + path.string() + "' is not a JSON object"};
    cached = parsedIncludes_.emplace(path.string(), std::move(parsed.document)).first;
  }
  // A copy, because the cached document must stay as parsed for the next include of the same file
  // with other overrides.
  nlohmann::json included = cached->second;
  // Overrides replace whole values and are not merged into them: a "position" beside the include
  // changes just the position, but a "components" array there drops all components of the included
  // file.
  for (const auto& [key, value] : entry.items()) {
    if (key != "include") included[key] = value;
  }
  return included;
}

// Builds one object and, recursively, its children. depth counts the includes passed on the way
// here, while nesting_ counts levels of children; each has its own limit because a file can
// recurse through either.
SceneObject* SceneReader::build(const nlohmann::json& source, SceneObject* parent, int depth) {
  const nlohmann::json* entryPtr = &source;
  if (source.is_object() && source.contains("include")) {
    // Each merged object gets its own allocation, so pointers into it stay valid while includes_
    // grows during the recursion.
    includes_.push_back(std::make_unique<nlohmann::json>(resolveInclude(source, depth)));
    entryPtr = includes_.back().get();
    // Everything inside an included file is one include deeper, children too,
    // so a file that includes itself anywhere ends at the depth limit.
    ++depth;
    // The included object may be an include itself. The outer overrides are already merged into it
    // and are applied again over the next file, so the outermost value wins.
    if (entryPtr->contains("include")) return build(*entryPtr, parent, depth);
  }
  // A root object is built at level 0, so levels 0 to 63 are accepted and a child at level 64 is
  // refused.
  if (nesting_ >= kMaxNesting)
    throw SceneError{parent ? "a child of " + objectLabel(parent->path()) : "a root object",
                     "objects nest deeper than " + std::to_string(kMaxNesting) + " levels"};
  const nlohmann::json& entry = *entryPtr;
  const std::string parentPath = parent ? parent->path() : "";
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
    throw SceneError{parent ? "a child of " + objectLabel(parentPath) : "a root object",
                     "every object needs a \"name\" string"};
  // Held locally until it moves into built_: if a check below throws, the object is destroyed and
  // its destructor unlinks it from the parent.
  auto object = std::make_unique<SceneObject>(world_, world_.newId(), entry["name"].get<std::string>());
  SceneObject& o = *object;
  // Must come before path() is taken, as the path is made by walking up the parents.
  if (parent) o.transform().setParent(&parent->transform(), false);
  const std::string path = o.path();
  const std::string where = objectLabel(path);
  // Unknown keys are refused rather than skipped, so a misspelt "postion" is reported instead of
  // leaving the object at the origin.
  for (const auto& [key, value] : entry.items()) {
    if (!kObjectKeys.count(key)) throw SceneError{where, "unknown key '" + key + "'"};
  }
  // "history" records how a file was made (the tool, its seed and
  // parameters); the reader keeps nothing of it.
  if (entry.contains("history") && !entry["history"].is_object()) {
    throw SceneError{where + ", field 'history'", "expected an object"};
  }
  if (entry.contains("tag")) {
    if (!entry["tag"].is_string()) throw SceneError{where + ", field 'tag'", "expected a string"};
    o.setTag(entry["tag"].get<std::string>());
  }
  if (entry.contains("active")) {
    if (!entry["active"].is_boolean()) throw SceneError{where + ", field 'active'", "expected true or false"};
    o.setActive(entry["active"].get<bool>());
  }
  o.transform().setLocalPosition(readVec3(entry, "position", Vec3(0.0f), where));
  o.transform().setLocalEulerAngles(readVec3(entry, "rotation", Vec3(0.0f), where));
  o.transform().setLocalScale(readVec3(entry, "scale", Vec3(1.0f), where));
  // emplace keeps the first entry, so when two objects share a path, references resolve to the one
  // built first.
  byPath_.emplace(path, &o);
  // Only the pointer moves, so o and the address in byPath_ stay valid. Storing the parent before
  // its children are built gives the depth-first order.
  built_.push_back(std::move(object));

  if (entry.contains("components")) {
    if (!entry["components"].is_array()) throw SceneError{where + ", field 'components'", "expected an array"};
    for (const auto& c : entry["components"]) addComponent(o, c);
  }
  if (entry.contains("children")) {
    if (!entry["children"].is_array()) throw SceneError{where + ", field 'children'", "expected an array"};
    // A throw inside the loop skips the decrement; readJson sets the counter back to 0 at its next
    // start.
    ++nesting_;
    for (const auto& child : entry["children"]) build(child, &o, depth);
    --nesting_;
  }
  return &o;
}

void SceneReader::addComponent(SceneObject& object, const nlohmann::json& entry) {
  const std::string where = objectLabel(object.path());
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
    throw SceneError{where, "every component needs a \"type\" string"};
  const std::string typeName = entry["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::instance().find(typeName);
  if (!type) throw SceneError{where + ", component '" + typeName + "'", "unknown component type"};
  // The object is not in the world yet, so the component is prepared and stored but not attached.
  Component& c = object.addComponent(std::unique_ptr<Component>(type->create()));
  if (entry.contains("enabled")) {
    if (!entry["enabled"].is_boolean())
      throw SceneError{where + ", component '" + typeName + "', field 'enabled'", "expected true or false"};
    c.setEnabled(entry["enabled"].get<bool>());
  }
  // Fields wait for the second pass. The entry pointer leads into the scene document or into
  // includes_, and both must outlive that pass.
  pending_.push_back({&c, &entry, object.path()});
}

void SceneReader::readFields(const PendingFields& pending) {
  const TypeInfo& type = *pending.component->type();
  for (const auto& [key, value] : pending.fields->items()) {
    // Both keys were already used by addComponent and are not fields of the type.
    if (key == "type" || key == "enabled") continue;
    const std::string where = objectLabel(pending.objectPath) + ", component '" + type.name() + "', field '" + key + "'";
    const FieldInfo* field = type.findField(key);
    if (!field) throw SceneError{where, "unknown field"};
    try {
      // The reader passes itself as the ReferenceResolver, through which a field turns a path or
      // material name into a pointer by findObject and findMaterial.
      field->read(*pending.component, value, *this);
    } catch (const FieldError& e) {
      throw SceneError{where, e.what()};
    }
  }
}

SceneObject* SceneReader::findObject(const std::string& path) {
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  SceneObject* inWorld = world_.find(path);
  return inWorld && (resolveInWorld_ || inWorld->survivesSceneChange()) ? inWorld : nullptr;
}

Material* SceneReader::findMaterial(const std::string& name) { return world_.materials().find(name); }

}  // namespace engine
