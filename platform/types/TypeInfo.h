#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

class Component;
class ReferenceResolver;

// The argument of a method called by name: by a button, by a scheduled call
// (always none) or by a test.
enum class ArgKind { None, Bool, Int, Float, String };
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

const char* argKindName(ArgKind kind);
// The kind a value holds (None for monostate).
ArgKind argKindOf(const MethodArg& arg);

// Objects and components about to be destroyed, by address.
using DoomedSet = std::unordered_set<const void*>;

struct FieldInfo {
  std::string name;
  // Sets the field from a scene file value; throws FieldError when it does not fit.
  std::function<void(Component&, const nlohmann::json&, ReferenceResolver&)> read;
  // Reference fields only: clears every reference to something doomed, so a
  // component never holds a pointer to a destroyed object or component.
  std::function<void(Component&, const DoomedSet&)> forget;
};

struct MethodInfo {
  std::string name;
  ArgKind argKind = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

// What the engine knows of one component class: how to create it, which
// fields a scene file may set, and which public methods may be called by name.
class TypeInfo {
 public:
  using Factory = Component* (*)();

  TypeInfo(std::string name, std::type_index type, Factory create,
           std::vector<FieldInfo> fields, std::vector<MethodInfo> methods);

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  // A new, unattached component of the class; the caller owns it.
  Component* create() const { return create_(); }
  const FieldInfo* findField(const std::string& field) const;
  const MethodInfo* findMethod(const std::string& method) const;
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }

 private:
  std::string name_;
  std::type_index type_;
  Factory create_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

}  // namespace engine
