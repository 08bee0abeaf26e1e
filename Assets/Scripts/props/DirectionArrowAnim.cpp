/*
 * Runs a cycle in which each step lights one arrow and schedules the next step by method name.
 * start() sets it going, and the pending invoke carries it on from there.
 */
#include "Assets/Scripts/props/DirectionArrowAnim.h"

#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<DirectionArrowAnim>;

constexpr std::size_t kArrowsUsed = 3;
}  // namespace

void DirectionArrowAnim::registerType() {
  Reg("DirectionArrowAnim",
                       {Reg::field("Arrows", &DirectionArrowAnim::Arrows),
                        Reg::field("interval", &DirectionArrowAnim::interval)},
                       {Reg::method("one", &DirectionArrowAnim::one), Reg::method("two", &DirectionArrowAnim::two),
                        Reg::method("three", &DirectionArrowAnim::three)});
}

void DirectionArrowAnim::start() { one(); }

void DirectionArrowAnim::one() { light(0, "two"); }

void DirectionArrowAnim::two() { light(1, "three"); }

void DirectionArrowAnim::three() { light(2, "one"); }

void DirectionArrowAnim::light(std::size_t lit, const char* next) {
  // Missing arrows are skipped but their step still takes its interval: with two arrows, step
  // three turns both off.
  for (std::size_t i = 0; i < kArrowsUsed && i < Arrows.size(); ++i) setActiveIfPresent(Arrows[i], i == lit);
  invoke(next, interval);
}
