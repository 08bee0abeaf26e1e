/*
 * Checks how the simulated mediation SDK answers load requests: when the answer comes, what it
 * carries, and how the seed decides it. Time is simulated and moves only through update(), so a
 * test loads, advances the clock and then inspects the recorded events. The parameterised tests
 * run once per full-screen format; the randomness test uses interstitials alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AdMediationFixture.h"

namespace {

using engine::AdErrorCode;
using engine::AdEventKind;

using FullScreenLoad = FullScreenAdTest;

TEST_P(FullScreenLoad, FillOneLoadsAfterTheLatencyAndSaysSoOnlyFromUpdate) {
  startedSdk();
  load();
  EXPECT_TRUE(events.empty()) << "never inside the call";
  EXPECT_FALSE(isReady());

  // The latency is 2 s: 1.99 s is still too early, and the next 0.01 s completes it.
  sdk->update(kLoadLatency - 0.01);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(isReady());

  sdk->update(0.01);
  ASSERT_EQ(eventNames(), std::vector<std::string>{name("Loaded")});
  EXPECT_EQ(events[0].adUnitId, kUnit);
  EXPECT_EQ(events[0].info.adUnitId, kUnit);
  EXPECT_TRUE(isReady());
  EXPECT_FALSE(isReady("another-unit"));
}

TEST_P(FullScreenLoad, FailuresCarryACodeAndAMessage) {
  struct Case {
    const char* label;
    double fillRate;
    bool onlineWhenAnswering;
    AdErrorCode expected;
  };
  for (const Case& c : {Case{"no fill", 0.0, true, AdErrorCode::NoFill},
                        Case{"offline", 1.0, false, AdErrorCode::NoNetwork}}) {
    SCOPED_TRACE(c.label);
    settings.format(GetParam().format).fillRate = c.fillRate;
    // Recorded events outlive the SDK that sent them, so each case clears the list before building
    // a new one.
    events.clear();
    online = true;
    startedSdk();
    load();
    // The connection drops after the request was made, so the SDK must check it when the answer is
    // due. A fill rate of 1 rules out NoFill as the cause.
    online = c.onlineWhenAnswering;
    sdk->update(kLoadLatency);

    ASSERT_EQ(eventNames(), std::vector<std::string>{name("LoadFailed")});
    EXPECT_EQ(events[0].adUnitId, kUnit);
    EXPECT_EQ(events[0].error.code, c.expected);
    EXPECT_FALSE(events[0].error.message.empty());
    EXPECT_FALSE(isReady());
  }
}

TEST_P(FullScreenLoad, RefusedRequestsFailOnTheNextFrame) {
  struct Case {
    const char* label;
    bool started;
    std::string unit;
    AdErrorCode expected;
  };
  for (const Case& c : {Case{"before initialise", false, kUnit, AdErrorCode::NotInitialised},
                        Case{"empty ad unit", true, "", AdErrorCode::InvalidRequest}}) {
    SCOPED_TRACE(c.label);
    events.clear();
    if (c.started) startedSdk();
    else makeSdk();
    load(c.unit);
    EXPECT_TRUE(events.empty());
    // A step of zero seconds is enough: a refused request does not wait for the load latency, yet
    // it still answers from update() and not inside the call.
    sdk->update(0.0);
    ASSERT_EQ(eventNames(), std::vector<std::string>{name("LoadFailed")});
    EXPECT_EQ(events[0].error.code, c.expected);
  }
}

TEST_P(FullScreenLoad, RepeatedLoadsWhileLoadingOrLoadedAnswerOnce) {
  startedSdk();
  load();
  load();
  sdk->update(kLoadLatency);
  load();  // an ad is loaded: nothing new is fetched
  // Another 6 s leave room for a wrongly accepted repeat to answer and show up as a second event.
  run(3 * kLoadLatency);
  EXPECT_EQ(eventNames(), std::vector<std::string>{name("Loaded")});
}

TEST_P(FullScreenLoad, AdUnitsLoadIndependently) {
  settings.format(GetParam().format).fillRate = 1.0;
  startedSdk();
  load("first");
  sdk->update(kLoadLatency / 2);
  // Requested 1 s after the first, so it is due at 3 s, when the first has been ready since 2 s.
  load("second");
  sdk->update(kLoadLatency / 2);
  EXPECT_TRUE(isReady("first"));
  EXPECT_FALSE(isReady("second"));
  sdk->update(kLoadLatency / 2);
  EXPECT_TRUE(isReady("second"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].adUnitId, "first");
  EXPECT_EQ(events[1].adUnitId, "second");
}

// Runs the five tests above for each of the three formats, 15 in all, with the format's name as
// the suffix.
INSTANTIATE_TEST_SUITE_P(EachFormat, FullScreenLoad, ::testing::ValuesIn(kFullScreenFormats), fullScreenFormatName);

class MediationRandomness : public AdMediationFixture {
 protected:
  // Outcomes of 40 interstitial loads at a 50 % fill: "N" for no fill, else the
  // network and revenue of the ad.
  std::vector<std::string> drawOutcomes(std::uint64_t seed) {
    settings.interstitial.fillRate = 0.5;
    settings.randomSeed = seed;
    events.clear();
    startedSdk();
    // Showing and closing the ad uses it up; otherwise the next load would find an ad already
    // loaded and fetch nothing. The extra events this causes are filtered out below.
    for (int i = 0; i < 40; ++i) {
      sdk->loadInterstitial(kUnit);
      sdk->update(kLoadLatency);
      sdk->showInterstitial(kUnit);
      sdk->closeShownAd();
    }
    std::vector<std::string> outcomes;
    for (const engine::AdEvent& event : events) {
      if (event.kind == AdEventKind::LoadFailed) outcomes.push_back("N");
      if (event.kind == AdEventKind::Loaded) {
        // to_string keeps six decimals, so revenues are compared to that precision.
        outcomes.push_back(event.info.networkName + std::to_string(event.info.revenueUsd));
      }
    }
    return outcomes;
  }
};

TEST_F(MediationRandomness, TheSeedAloneDecidesFillsNetworksAndRevenue) {
  const auto first = drawOutcomes(7);
  const auto again = drawOutcomes(7);
  const auto otherSeed = drawOutcomes(8);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, otherSeed);
  const auto fills = std::count_if(first.begin(), first.end(), [](const std::string& o) { return o != "N"; });
  // 40 loads at 50 % average 20 fills, and the bounds accept 11 to 29. The seed is fixed, so the
  // count does not vary between runs.
  EXPECT_GT(fills, 10) << "a 50 % fill rate gives both outcomes";
  EXPECT_LT(fills, 30);
}

}  // namespace
