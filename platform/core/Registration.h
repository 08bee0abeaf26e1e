/*
 * Builds the table through which a component class can be created, filled from a scene file and
 * called by name. Each member pointer is wrapped in a function taking a plain Component, so users
 * of the table need not know the class. Constructing a Registration hands the finished table to
 * the TypeRegistry, while the static helpers only build its entries.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/types/TypeRegistry.h"

namespace engine {

// One small table per component class, at file scope in its .cpp:
//
//   using Reg = engine::Registration<GamePlayManager>;
//   const Reg registration("GamePlayManager",
//       {Reg::field("levelText", &GamePlayManager::levelText)},
//       {Reg::method("nextLevel", &GamePlayManager::nextLevel)});
//
// Fields and methods may be members of a base class.
template <class T>
class Registration {
 public:
  Registration(const char* name, std::vector<FieldInfo> fields = {}, std::vector<MethodInfo> methods = {}) {
    info_ = TypeRegistry::instance().add(std::make_unique<TypeInfo>(
        name, std::type_index(typeid(T)), []() -> Component* { return new T(); },
        std::move(fields), std::move(methods)));
  }

  const TypeInfo* info() const { return info_; }

  // M is the member's type and picks the codec; B is the class that declares it, which may be a
  // base of T. The casts to T are unchecked, so the component passed in must really be a T.
  template <class M, class B>
  static FieldInfo field(const char* name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    FieldInfo info{name,
                   [member](Component& c, const nlohmann::json& value, ReferenceResolver& resolver) {
                     FieldCodec<M>::read(value, static_cast<T&>(c).*member, resolver);
                   },
                   {}};
    // Other field types leave forget empty, so callers must test it before calling.
    if constexpr (isReference<M>()) {
      info.forget = [member](Component& c, const DoomedSet& doomed) { forgetIn(static_cast<T&>(c).*member, doomed); };
    }
    return info;
  }

  // A returned value is discarded. Const member functions do not match this signature or the one
  // below.
  template <class R, class B>
  static MethodInfo method(const char* name, R (B::*fn)()) {
    static_assert(std::is_base_of_v<B, T>);
    return {name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
  }

  template <class R, class B, class A>
  static MethodInfo method(const char* name, R (B::*fn)(A)) {
    static_assert(std::is_base_of_v<B, T>);
    using Arg = std::remove_cvref_t<A>;
    // A parameter of type const std::string& is stored and fetched as std::string. std::get does
    // not convert, so the argument must hold exactly the type that kindOf reports: an int does not
    // serve a float parameter.
    return {name, kindOf<Arg>(), [fn](Component& c, const MethodArg& arg) {
              (static_cast<T&>(c).*fn)(std::get<Arg>(arg));
            }};
  }

 private:
  template <class Arg>
  static constexpr ArgKind kindOf() {
    if constexpr (std::is_same_v<Arg, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<Arg, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<Arg, float>) return ArgKind::Float;
    else {
      // The condition depends on Arg, so it stops the build only for a method whose parameter type
      // is unsupported.
      static_assert(std::is_same_v<Arg, std::string>, "methods by name take bool, int, float or string");
      return ArgKind::String;
    }
  }

  // Containers are judged by their element type, recursively, so a vector of vectors of
  // SceneObject pointers counts as a reference.
  template <class M>
  static constexpr bool isReference() {
    if constexpr (std::is_pointer_v<M>) {
      using P = std::remove_pointer_t<M>;
      // Materials are the world's and never destroyed (and may be incomplete here).
      if constexpr (std::is_same_v<P, Material>) {
        return false;
      } else {
        // is_base_of needs the complete class, so a component's header must be included where a
        // pointer field to it is registered.
        return std::is_same_v<P, SceneObject> || std::is_base_of_v<Component, P>;
      }
    } else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>) {
      return isReference<typename M::value_type>();
    } else {
      return false;
    }
  }
  template <class M>
  static void forgetIn(M& value, const DoomedSet& doomed) {
    if constexpr (std::is_pointer_v<M>) {
      // Only the address is compared; the object itself is not read.
      if (value && doomed.count(static_cast<const void*>(value))) value = nullptr;
    } else {
      // Entries are nulled in place and not erased, so the size and other indices stay: {a, b}
      // with a doomed becomes {nullptr, b}.
      for (auto& item : value) forgetIn(item, doomed);
    }
  }

  const TypeInfo* info_ = nullptr;
};

}  // namespace engine
