/*
 * Registers StepHint by name, with `text` as its one field.
 */
#include "Assets/Scripts/hud/StepHint.h"

#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<StepHint>;
}  // namespace

void StepHint::registerType() { Reg("StepHint", {Reg::field("text", &StepHint::text)}); }
