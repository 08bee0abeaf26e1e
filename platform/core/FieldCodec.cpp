/*
 * Checks the JSON kind of a scene file value before converting it, so that a wrong kind ends in a
 * FieldError quoting the value instead of a silent conversion. The codecs in the header call these
 * readers, and failures found here go through mismatch.
 */
#include "platform/core/FieldCodec.h"

#include <nlohmann/json.hpp>

namespace engine::detail {

namespace {
template <int N>
glm::vec<N, float> readVector(const nlohmann::json& value) {
  // The length must match exactly; a shorter array is not padded, nor a longer one cut.
  if (!value.is_array() || value.size() != N) mismatch(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[r, g, b, a]", value);
  glm::vec<N, float> v(0.0f);
  for (int i = 0; i < N; ++i) {
    if (!value[i].is_number()) mismatch("a number", value[i]);
    v[i] = value[i].get<float>();
  }
  return v;
}
}  // namespace

// It always throws, which is why readers can convert right after calling it and readEnumIndex can
// end without a return.
void mismatch(const char* expected, const nlohmann::json& value) {
  throw FieldError(std::string("expected ") + expected + ", got " + value.dump());
}

bool readBool(const nlohmann::json& value) {
  if (!value.is_boolean()) mismatch("true or false", value);
  return value.get<bool>();
}

int readInt(const nlohmann::json& value) {
  // A number written with a fraction is refused even when whole: 3 passes, 3.0 does not. readFloat
  // and readDouble take both.
  if (!value.is_number_integer()) mismatch("an integer", value);
  return value.get<int>();
}

float readFloat(const nlohmann::json& value) {
  if (!value.is_number()) mismatch("a number", value);
  return value.get<float>();
}

double readDouble(const nlohmann::json& value) {
  if (!value.is_number()) mismatch("a number", value);
  return value.get<double>();
}

std::string readString(const nlohmann::json& value) {
  if (!value.is_string()) mismatch("a string", value);
  return value.get<std::string>();
}

Vec2 readVector2(const nlohmann::json& value) { return readVector<2>(value); }
Vec3 readVector3(const nlohmann::json& value) { return readVector<3>(value); }
Vec4 readVector4(const nlohmann::json& value) { return readVector<4>(value); }

std::optional<std::string> readReferenceText(const nlohmann::json& value, const char* expected) {
  // Null means the reference is deliberately empty, which callers tell apart from a name that
  // finds nothing.
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) mismatch(expected, value);
  return value.get<std::string>();
}

std::size_t readEnumIndex(const nlohmann::json& value, std::span<const char* const> names) {
  // The sign is tested before the unsigned conversion, since -1 would turn into a huge index. With
  // three names, 2 is accepted, while 3 falls through to the error listing the names.
  if (value.is_number_integer() && value.get<int>() >= 0 && value.get<std::size_t>() < names.size())
    return value.get<std::size_t>();
  if (value.is_string()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (value.get<std::string>() == names[i]) return i;
    }
  }
  std::string expected = "one of";
  for (const char* n : names) expected += std::string(" ") + n;
  mismatch(expected.c_str(), value);
}

std::size_t arraySize(const nlohmann::json& value) {
  if (!value.is_array()) mismatch("an array", value);
  return value.size();
}

const nlohmann::json& arrayElement(const nlohmann::json& value, std::size_t index) { return value.at(index); }

// Splits at the last colon, so "A:B:C" gives path "A:B" and type "C".
void splitReference(const std::string& text, std::string& path, std::string& typeName) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) {
    path = text;
    // Clearing matters when the caller reuses the string: an empty type name lets the component
    // codec take the first component that fits the field.
    typeName.clear();
  } else {
    path = text.substr(0, colon);
    typeName = text.substr(colon + 1);
  }
}

}  // namespace engine::detail
