/*
 * Keeps a count of runs in the world's store and logs a chain of delayed ticks and trigger
 * crossings. start() saves the new count before it schedules the first tick; from then on each
 * tick schedules the next one until `repeats` is reached.
 */
#include "platform/sample/SampleProbe.h"

#include "platform/bodies/Collider.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace engine {

namespace {
using Reg = Registration<SampleProbe>;
}  // namespace

void SampleProbe::registerType() {
  Reg("SampleProbe",
                       {Reg::field("delaySeconds", &SampleProbe::delaySeconds), Reg::field("repeats", &SampleProbe::repeats)},
                       {Reg::method("tick", &SampleProbe::tick)});
}


void SampleProbe::start() {
  Store& store = engine::WorldStore::of(world());
  const int runs = store.getInt("sampleRuns", 0) + 1;
  store.setInt("sampleRuns", runs);
  store.save();
  Log::shared().info("sample run " + std::to_string(runs));
  invoke("tick", delaySeconds);
}

void SampleProbe::tick() {
  ++ticks_;
  Log::shared().info("tick " + std::to_string(ticks_) + " at " + std::to_string(world().time().scaledSeconds) + " s");
  // The count goes up before this test, so repeats = 3 gives three ticks. With 0 there is still
  // one, since start() schedules the first without looking at `repeats`.
  if (ticks_ < repeats) invoke("tick", delaySeconds);
}

void SampleProbe::onTriggerEnter(Collider& other) {
  Log::shared().info("'" + other.object().name() + "' entered the zone");
}

void SampleProbe::onTriggerExit(Collider& other) {
  Log::shared().info("'" + other.object().name() + "' left the zone");
}

}  // namespace engine
