#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/types/TypeInfo.h"

namespace engine {

// One action of a button: a public method of a component, by name, with no
// argument or one bool, int, float or string. The scene decides the wiring.
// The target is held by id, so a binding to a destroyed component does nothing.
struct ButtonBinding {
  std::uint64_t targetId = 0;
  std::string method;
  MethodArg argument;
};

class World;

// Runs each binding whose target still exists, in order. A binding may load
// a scene or destroy the caller, so it runs over its own copy of the list.
void runBindings(World& world, std::vector<ButtonBinding> bindings);

// {"target": "Path/To/Object:TypeName", "method": "nextLevel", "arg": 5}
// The method must exist on the target's type and take the argument given.
template <>
struct FieldCodec<ButtonBinding> {
  static void read(const nlohmann::json& v, ButtonBinding& out, ReferenceResolver& resolver);
};

}  // namespace engine
