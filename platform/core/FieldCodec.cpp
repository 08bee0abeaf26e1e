#include "platform/core/FieldCodec.h"

namespace engine::detail {

void splitReference(const std::string& text, std::string& path, std::string& typeName) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) {
    path = text;
    typeName.clear();
  } else {
    path = text.substr(0, colon);
    typeName = text.substr(colon + 1);
  }
}

}  // namespace engine::detail
