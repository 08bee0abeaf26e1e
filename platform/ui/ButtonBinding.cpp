/*
 * Turns the JSON of a button binding into a target id, a method name and a typed argument, and
 * runs such bindings later. Reading checks the method and argument against the target's type
 * information, so a wrong one fails with a FieldError at reading, not at the click.
 */
#include "platform/ui/ButtonBinding.h"

#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace engine {

namespace {
// An integer is accepted for a Float, so 5 becomes 5.0, but 5.0 is refused for an Int. A
// mismatched kind breaks out of the switch to the shared throw.
MethodArg readArgument(const nlohmann::json& arg, ArgKind wanted) {
  switch (wanted) {
    case ArgKind::None: break;
    case ArgKind::Bool:
      if (arg.is_boolean()) return arg.get<bool>();
      break;
    case ArgKind::Int:
      if (arg.is_number_integer()) return arg.get<int>();
      break;
    case ArgKind::Float:
      if (arg.is_number()) return arg.get<float>();
      break;
    case ArgKind::String:
      if (arg.is_string()) return arg.get<std::string>();
      break;
  }
  throw FieldError(std::string("the method takes ") + argKindName(wanted) + ", the binding gives " + arg.dump());
}
}  // namespace

void runBindings(World& world, std::vector<ButtonBinding> bindings) {
  for (const auto& binding : bindings) {
    // Looked up just before each call, because an earlier binding may have destroyed this one's
    // target.
    if (Component* target = world.findComponent(binding.targetId)) world.callMethod(*target, binding.method, binding.argument);
  }
}

void FieldCodec<ButtonBinding>::read(const nlohmann::json& v, ButtonBinding& out, ReferenceResolver& resolver) {
  if (!v.is_object() || !v.contains("target") || !v.contains("method") || !v["method"].is_string())
    detail::mismatch("{\"target\": \"path:Type\", \"method\": name, \"arg\": value}", v);
  // Refusing unknown keys reports a misspelt "arg" instead of ignoring it.
  for (const auto& [key, value] : v.items()) {
    if (key != "target" && key != "method" && key != "arg") throw FieldError("unknown binding key '" + key + "'");
  }
  Component* target = nullptr;
  FieldCodec<Component*>::read(v["target"], target, resolver);
  if (!target) throw FieldError("a binding needs a target");
  out.targetId = target->id();
  out.method = v["method"].get<std::string>();
  // A target without type information is treated as having no such method.
  const MethodInfo* method = target->type() ? target->type()->findMethod(out.method) : nullptr;
  if (!method) throw FieldError("no method '" + out.method + "' on " + target->typeName());
  if (method->argKind == ArgKind::None) {
    if (v.contains("arg")) throw FieldError("method '" + out.method + "' takes no argument");
    // Resets the argument, since `out` may already hold one.
    out.argument = {};
  } else {
    if (!v.contains("arg")) throw FieldError(std::string("method '") + out.method + "' needs a " + argKindName(method->argKind) + " \"arg\"");
    out.argument = readArgument(v["arg"], method->argKind);
  }
}

}  // namespace engine
