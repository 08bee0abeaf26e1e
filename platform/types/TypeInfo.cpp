/*
 * Holds the by-name description of a component class and maps argument values to their kinds.
 * Lookups scan the lists in order, return the first match, and give null for an unknown name.
 */
#include "platform/types/TypeInfo.h"

#include <algorithm>


namespace engine {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
  }
  return "?";
}

ArgKind argKindOf(const MethodArg& arg) {
  // Indexed by the variant's position, so this order must match the alternatives of MethodArg: a
  // float has index 3 and gives Float. A new alternative needs an entry here too.
  static constexpr ArgKind kinds[] = {ArgKind::None, ArgKind::Bool, ArgKind::Int, ArgKind::Float,
                                      ArgKind::String};
  return kinds[arg.index()];
}

TypeInfo::TypeInfo(std::string name, std::type_index type,
                   Factory create, std::vector<FieldInfo> fields,
                   std::vector<MethodInfo> methods)
    : name_(std::move(name)),
      type_(type),
      create_(create),
      fields_(std::move(fields)),
      methods_(std::move(methods)) {}

const FieldInfo* TypeInfo::findField(const std::string& field) const {
  auto it = std::find_if(fields_.begin(), fields_.end(), [&](const FieldInfo& f) { return f.name == field; });
  // The pointer refers into the vector, so it's valid only while this TypeInfo lives.
  return it == fields_.end() ? nullptr : &*it;
}

const MethodInfo* TypeInfo::findMethod(const std::string& method) const {
  auto it =
      std::find_if(methods_.begin(), methods_.end(), [&](const MethodInfo& m) { return m.name == method; });
  return it == methods_.end() ? nullptr : &*it;
}

}  // namespace engine
