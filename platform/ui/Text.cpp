/*
 * Registers the text fields and supplies the names of the alignment values.
 */
#include "platform/ui/Text.h"

#include "platform/core/Registration.h"

namespace engine {

template <>
struct EnumNames<TextAlign> {
  static std::span<const char* const> names() {
    // Listed in the order of TextAlign's values, so index 1, "centre", matches TextAlign::Centre;
    // keep the two in step.
    static const char* const n[] = {"left", "centre", "right"};
    return n;
  }
};

namespace {
using Reg = Registration<Text>;
}  // namespace

void Text::registerType() {
  Reg("Text", {Reg::field("text", &Text::text), Reg::field("fontSize", &Text::fontSize),
                                Reg::field("colour", &Text::colour), Reg::field("align", &Text::align),
                                Reg::field("bold", &Text::bold)});
}

}  // namespace engine
