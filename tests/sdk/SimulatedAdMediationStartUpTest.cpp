/*
 * Checks how the simulated mediation SDK starts: when it reports that it is initialised, what a
 * missing connection does to an attempt, and what is logged. Each test builds an SDK, starts an
 * attempt and moves simulated time with update() or run(), while the fixture counts the
 * initialised events. The connection flag can change between those steps, so an attempt can lose
 * its connection while it is waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AdMediationFixture.h"

namespace {

using engine::Log;

using MediationStartUp = AdMediationFixture;

TEST_F(MediationStartUp, InitialisedIsRaisedFromUpdateOnceTheLatencyHasPassed) {
  makeSdk();
  sdk->setSdkKey(kKey);
  sdk->initialise();
  EXPECT_EQ(initialisedEvents, 0) << "never inside the call";

  sdk->update(kInitialiseLatency - 0.01);
  EXPECT_EQ(initialisedEvents, 0);
  EXPECT_FALSE(sdk->isInitialised());

  // Completes the latency exactly, so the event has to come when the due time is reached and not
  // one frame later.
  sdk->update(0.01);
  EXPECT_EQ(initialisedEvents, 1);
  EXPECT_TRUE(sdk->isInitialised());

  run(10.0);
  EXPECT_EQ(initialisedEvents, 1);
}

TEST_F(MediationStartUp, OfflineAttemptNeverCompletesAndALaterAttemptOnlineDoes) {
  makeSdk();
  sdk->setSdkKey(kKey);
  online = false;
  sdk->initialise();
  // The connection returns with half the latency still to go, yet the attempt stays dead, because
  // it was already offline when it was made.
  sdk->update(kInitialiseLatency / 2);

  // Coming back online does not revive the attempt made while offline...
  online = true;
  run(10.0);
  EXPECT_EQ(initialisedEvents, 0);
  EXPECT_FALSE(sdk->isInitialised());

  // ...but the next attempt, as the service's retry makes it, completes.
  sdk->initialise();
  sdk->update(kInitialiseLatency);
  EXPECT_EQ(initialisedEvents, 1);
}

TEST_F(MediationStartUp, ConnectionLostBeforeTheAnswerDropsTheAttempt) {
  makeSdk();
  sdk->setSdkKey(kKey);
  sdk->initialise();
  sdk->update(kInitialiseLatency / 2);
  online = false;
  // The due time passes while offline, so the attempt is dropped here. The connection restored
  // below does not bring it back.
  sdk->update(kInitialiseLatency);
  online = true;
  run(10.0);
  EXPECT_EQ(initialisedEvents, 0);
  EXPECT_FALSE(sdk->isInitialised());
}

TEST_F(MediationStartUp, WithoutAKeyInitialiseIsRefusedWithAnErrorLine) {
  makeSdk();
  sdk->initialise();
  run(10.0);
  EXPECT_EQ(initialisedEvents, 0);
  EXPECT_EQ(Log::shared().errorCount(), 1u);
}

TEST_F(MediationStartUp, TheKeyNeverReachesTheLog) {
  makeSdk();
  sdk->setSdkKey(kKey);
  online = false;
  sdk->initialise();  // the offline path writes a line
  online = true;
  sdk->initialise();
  sdk->update(kInitialiseLatency / 2);
  online = false;
  sdk->update(kInitialiseLatency);  // so does a lost connection
  sdk->setSdkKey("");
  sdk->initialise();  // and a refusal

  // Without a logged line the loop below would check nothing and the test would pass without
  // proving anything.
  ASSERT_FALSE(Log::shared().lines().empty());
  for (const engine::LogLine& line : Log::shared().lines()) {
    EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
  }
}

TEST_F(MediationStartUp, EachCallAnswersOnceWhileStartingAndAgainOnceStarted) {
  makeSdk();
  sdk->setSdkKey(kKey);
  sdk->initialise();
  sdk->initialise();  // joins the attempt under way
  sdk->update(kInitialiseLatency);
  EXPECT_EQ(initialisedEvents, 1);

  sdk->initialise();
  EXPECT_EQ(initialisedEvents, 1);
  sdk->update(0.0);
  EXPECT_EQ(initialisedEvents, 2);
}

// A bad value added to the clock would break it in different ways: -5 would put the answer five
// seconds further off, NaN would make every later time comparison false, and infinity would make
// the answer due at once. A normal frame of the full latency must still bring exactly one event.
TEST_F(MediationStartUp, AFrameTimeThatIsNegativeOrNotFiniteMovesNothing) {
  for (double bad : {-5.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    makeSdk();
    sdk->setSdkKey(kKey);
    sdk->initialise();
    sdk->update(bad);
    EXPECT_EQ(initialisedEvents, 0) << bad;
    sdk->update(kInitialiseLatency);
    EXPECT_EQ(initialisedEvents, 1) << "the clock is still sound after " << bad;
    // The counter belongs to the fixture and outlives each SDK, so it restarts for the next value.
    initialisedEvents = 0;
  }
}

TEST_F(MediationStartUp, UnsubscribedHandlersHearNothingEvenWhenRemovedByAnotherHandler) {
  makeSdk();
  int second = 0;
  // Declared before the first handler because that handler captures it by reference. The real id
  // is assigned by the next subscription, well before update() runs the handlers.
  engine::AdMediationSdk::SubscriptionId secondId = 0;
  sdk->subscribeInitialised([&] { sdk->unsubscribe(secondId); });
  secondId = sdk->subscribeInitialised([&] { ++second; });
  const auto removedEarly = sdk->subscribeInitialised([&] { ++second; });
  sdk->unsubscribe(removedEarly);

  sdk->setSdkKey(kKey);
  sdk->initialise();
  sdk->update(kInitialiseLatency);
  EXPECT_EQ(initialisedEvents, 1);
  // Zero covers both removals: the handler removed before start-up, and the one removed by an
  // earlier handler while the same event was being delivered.
  EXPECT_EQ(second, 0);
}

}  // namespace
