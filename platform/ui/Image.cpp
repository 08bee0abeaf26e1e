/*
 * Registers the image component with the type registry under the name "Image", with its four
 * fields and no callable methods.
 */
#include "platform/ui/Image.h"

#include "platform/core/Registration.h"

namespace engine {

namespace {
using Reg = Registration<Image>;
}  // namespace

void Image::registerType() {
  Reg("Image", {Reg::field("sprite", &Image::sprite), Reg::field("colour", &Image::colour),
                Reg::field("cornerRadius", &Image::cornerRadius), Reg::field("blocksPointer", &Image::blocksPointer)});
}

}  // namespace engine
