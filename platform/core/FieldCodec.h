#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/EulerAngles.h"
#include "platform/math/Math.h"
#include "platform/core/ReferenceResolver.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Material;

// Names of an enum's values, in value order, for scene files that spell
// enums by name. Specialise it next to the enum.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names(); };

// Reads one field type from a scene file value. Every field type a component
// declares needs a codec; reading throws FieldError on a mismatch.
template <class T>
struct FieldCodec;

namespace detail {
[[noreturn]] inline void mismatch(const char* expected, const nlohmann::json& value) {
  throw FieldError(std::string("expected ") + expected + ", got " + value.dump());
}
template <int N>
glm::vec<N, float> readVector(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != N) mismatch(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[r, g, b, a]", value);
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) {
    if (!value[i].is_number()) mismatch("a number", value[i]);
    v[i] = value[i].get<float>();
  }
  return v;
}
// "Path/To/Object" or "Path/To/Object:TypeName".
void splitReference(const std::string& text, std::string& path, std::string& typeName);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void read(const nlohmann::json& v, bool& out, ReferenceResolver&) {
    if (!v.is_boolean()) detail::mismatch("true or false", v);
    out = v.get<bool>();
  }
};

template <>
struct FieldCodec<int> {
  static void read(const nlohmann::json& v, int& out, ReferenceResolver&) {
    if (!v.is_number_integer()) detail::mismatch("an integer", v);
    out = v.get<int>();
  }
};

template <>
struct FieldCodec<float> {
  static void read(const nlohmann::json& v, float& out, ReferenceResolver&) {
    if (!v.is_number()) detail::mismatch("a number", v);
    out = v.get<float>();
  }
};

template <>
struct FieldCodec<double> {
  static void read(const nlohmann::json& v, double& out, ReferenceResolver&) {
    if (!v.is_number()) detail::mismatch("a number", v);
    out = v.get<double>();
  }
};

template <>
struct FieldCodec<std::string> {
  static void read(const nlohmann::json& v, std::string& out, ReferenceResolver&) {
    if (!v.is_string()) detail::mismatch("a string", v);
    out = v.get<std::string>();
  }
};

template <int N>
struct FieldCodec<glm::vec<N, float>> {
  static void read(const nlohmann::json& v, glm::vec<N, float>& out, ReferenceResolver&) {
    out = detail::readVector<N>(v);
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static void read(const nlohmann::json& v, Quat& out, ReferenceResolver&) {
    out = EulerAngles::toRotation(detail::readVector<3>(v));
  }
};

template <>
struct FieldCodec<SceneObject*> {
  static void read(const nlohmann::json& v, SceneObject*& out, ReferenceResolver& resolver) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) detail::mismatch("an object path or null", v);
    out = resolver.findObject(v.get<std::string>());
    if (!out) throw FieldError("no object '" + v.get<std::string>() + "'");
  }
};

template <>
struct FieldCodec<Material*> {
  static void read(const nlohmann::json& v, Material*& out, ReferenceResolver& resolver) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) detail::mismatch("a material name or null", v);
    out = resolver.findMaterial(v.get<std::string>());
    if (!out) throw FieldError("no material '" + v.get<std::string>() + "'");
  }
};

template <class C>
  requires std::is_base_of_v<Component, C>
struct FieldCodec<C*> {
  static void read(const nlohmann::json& v, C*& out, ReferenceResolver& resolver) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) detail::mismatch("a component reference \"path\" or \"path:Type\" or null", v);
    std::string path, typeName;
    detail::splitReference(v.get<std::string>(), path, typeName);
    SceneObject* object = resolver.findObject(path);
    if (!object) throw FieldError("no object '" + path + "'");
    out = nullptr;
    for (Component* c : object->components()) {
      if (!typeName.empty() && c->typeName() != typeName) continue;
      if (auto* match = dynamic_cast<C*>(c)) {
        out = match;
        break;
      }
    }
    if (!out) throw FieldError("object '" + path + "' has no component of the field's type" +
                               (typeName.empty() ? std::string() : " named '" + typeName + "'"));
  }
};

template <NamedEnum E>
struct FieldCodec<E> {
  static void read(const nlohmann::json& v, E& out, ReferenceResolver&) {
    const auto names = EnumNames<E>::names();
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<std::size_t>() < names.size()) {
      out = static_cast<E>(v.get<int>());
      return;
    }
    if (v.is_string()) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (v.get<std::string>() == names[i]) {
          out = static_cast<E>(i);
          return;
        }
      }
    }
    std::string expected = "one of";
    for (const char* n : names) expected += std::string(" ") + n;
    detail::mismatch(expected.c_str(), v);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const nlohmann::json& v, std::vector<T>& out, ReferenceResolver& resolver) {
    if (!v.is_array()) detail::mismatch("an array", v);
    std::vector<T> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      try {
        FieldCodec<T>::read(v[i], items[i], resolver);
      } catch (const FieldError& e) {
        throw FieldError("entry " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(items);
  }
};

}  // namespace engine
