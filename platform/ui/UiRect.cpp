/*
 * Registers the values layoutRect() places a rectangle by: margin counts only with `stretch`,
 * while anchor, pivot, offset and size count only without it.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/Registration.h"

namespace engine {
namespace {
using Reg = Registration<UiRect>;
}  // namespace

void UiRect::registerType() {
  Reg("UiRect", {Reg::field("anchor", &UiRect::anchor), Reg::field("pivot", &UiRect::pivot),
                                  Reg::field("offset", &UiRect::offset), Reg::field("size", &UiRect::size),
                                  Reg::field("stretch", &UiRect::stretch), Reg::field("margin", &UiRect::margin)});
}

}  // namespace engine
