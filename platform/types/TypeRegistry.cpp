/*
 * Keeps one process-wide table of component types. The name map owns each entry, and the type map
 * points to the same objects.
 */
#include "platform/types/TypeRegistry.h"

#include "platform/log/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
  const std::string name = info->name();
  if (byName_.count(name)) {
    Log::shared().error("component type '" + name + "' is registered twice");
    // The earlier entry is returned and the new one is destroyed with info.
    return byName_[name].get();
  }
  // Taken before the move below empties info.
  const TypeInfo* raw = info.get();
  byType_[raw->type()] = raw;
  byName_[name] = std::move(info);
  return raw;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
