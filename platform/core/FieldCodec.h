#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/EulerAngles.h"
#include "platform/math/Math.h"
#include "platform/types/ReferenceResolver.h"
#include "platform/core/SceneObject.h"
#include "platform/types/TypeInfo.h"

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

// What the codecs need of a scene file value, compiled once in FieldCodec.cpp
// so that a component's registration table needs only the JSON forward header.
// Each reader throws FieldError naming what it expected and what it got.
namespace detail {
[[noreturn]] void mismatch(const char* expected, const nlohmann::json& value);
bool readBool(const nlohmann::json& value);
int readInt(const nlohmann::json& value);
float readFloat(const nlohmann::json& value);
double readDouble(const nlohmann::json& value);
std::string readString(const nlohmann::json& value);
Vec2 readVector2(const nlohmann::json& value);
Vec3 readVector3(const nlohmann::json& value);
Vec4 readVector4(const nlohmann::json& value);
// A reference's text, or nothing for null; `expected` describes the form for the error.
std::optional<std::string> readReferenceText(const nlohmann::json& value, const char* expected);
// The index of the value among `names`, given as that index or as the name.
std::size_t readEnumIndex(const nlohmann::json& value, std::span<const char* const> names);
// An array value's size and elements (mismatch for anything else).
std::size_t arraySize(const nlohmann::json& value);
const nlohmann::json& arrayElement(const nlohmann::json& value, std::size_t index);
// "Path/To/Object" or "Path/To/Object:TypeName".
void splitReference(const std::string& text, std::string& path, std::string& typeName);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void read(const nlohmann::json& v, bool& out, ReferenceResolver&) {
    out = detail::readBool(v);
  }
};

template <>
struct FieldCodec<int> {
  static void read(const nlohmann::json& v, int& out, ReferenceResolver&) {
    out = detail::readInt(v);
  }
};

template <>
struct FieldCodec<float> {
  static void read(const nlohmann::json& v, float& out, ReferenceResolver&) {
    out = detail::readFloat(v);
  }
};

template <>
struct FieldCodec<double> {
  static void read(const nlohmann::json& v, double& out, ReferenceResolver&) {
    out = detail::readDouble(v);
  }
};

template <>
struct FieldCodec<std::string> {
  static void read(const nlohmann::json& v, std::string& out, ReferenceResolver&) {
    out = detail::readString(v);
  }
};

template <>
struct FieldCodec<Vec2> {
  static void read(const nlohmann::json& v, Vec2& out, ReferenceResolver&) { out = detail::readVector2(v); }
};

template <>
struct FieldCodec<Vec3> {
  static void read(const nlohmann::json& v, Vec3& out, ReferenceResolver&) { out = detail::readVector3(v); }
};

template <>
struct FieldCodec<Vec4> {
  static void read(const nlohmann::json& v, Vec4& out, ReferenceResolver&) { out = detail::readVector4(v); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static void read(const nlohmann::json& v, Quat& out, ReferenceResolver&) {
    out = EulerAngles::toRotation(detail::readVector3(v));
  }
};

template <>
struct FieldCodec<SceneObject*> {
  static void read(const nlohmann::json& v, SceneObject*& out, ReferenceResolver& resolver) {
    const auto path = detail::readReferenceText(v, "an object path or null");
    out = path ? resolver.findObject(*path) : nullptr;
    if (path && !out) throw FieldError("no object '" + *path + "'");
  }
};

template <>
struct FieldCodec<Material*> {
  static void read(const nlohmann::json& v, Material*& out, ReferenceResolver& resolver) {
    const auto name = detail::readReferenceText(v, "a material name or null");
    out = name ? resolver.findMaterial(*name) : nullptr;
    if (name && !out) throw FieldError("no material '" + *name + "'");
  }
};

template <class C>
  requires std::is_base_of_v<Component, C>
struct FieldCodec<C*> {
  static void read(const nlohmann::json& v, C*& out, ReferenceResolver& resolver) {
    out = nullptr;
    const auto text = detail::readReferenceText(v, "a component reference \"path\" or \"path:Type\" or null");
    if (!text) return;
    std::string path, typeName;
    detail::splitReference(*text, path, typeName);
    SceneObject* object = resolver.findObject(path);
    if (!object) throw FieldError("no object '" + path + "'");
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
    out = static_cast<E>(detail::readEnumIndex(v, names));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const nlohmann::json& v, std::vector<T>& out, ReferenceResolver& resolver) {
    std::vector<T> items(detail::arraySize(v));
    for (std::size_t i = 0; i < items.size(); ++i) {
      try {
        FieldCodec<T>::read(detail::arrayElement(v, i), items[i], resolver);
      } catch (const FieldError& e) {
        throw FieldError("entry " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(items);
  }
};

}  // namespace engine
