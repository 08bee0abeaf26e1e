#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/types/TypeInfo.h"

namespace engine {

// Every registered component type, by name and by C++ type.
class TypeRegistry {
 public:
  static TypeRegistry& instance();

  // Registers a type; a second type of the same name is refused with an error line.
  const TypeInfo* add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;
  const std::map<std::string, std::unique_ptr<TypeInfo>>& all() const { return byName_; }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine
