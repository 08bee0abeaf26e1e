/*
 * Checks the soak run's helpers on made-up data: the verdict on memory samples, the count of
 * reward grants per request, and the reading and printing of options. Each test builds its own
 * objects, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "mediation/MediationSdk.h"
#include "tools/soak/MemoryTrend.h"
#include "tools/soak/RewardLedger.h"
#include "tools/soak/SoakOptions.h"

namespace {

struct MemoryCase {
  const char* name;
  std::vector<double> samples;  // MB, one per run; the first two are warm-up
  bool growing;
};

void PrintTo(const MemoryCase& c, std::ostream* out) { *out << c.name; }

class MemoryTrendCases : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(MemoryTrendCases, FailOnlyOnASteadyRise) {
  // The 2 matches the warm-up samples at the head of every case.
  soak::MemoryTrend trend(2, 4.0);
  for (double mb : GetParam().samples) trend.add(mb);
  EXPECT_EQ(trend.exceedsBound(), GetParam().growing) << "floor rise " << trend.growthMb() << " MB";
}

// After warm-up, SteadyLeak climbs from 90 to 97 without falling back and must fail. A single jump
// to 140 at the end must not, nor must two remaining samples, even at 90 and 200.
INSTANTIATE_TEST_SUITE_P(
    Samples, MemoryTrendCases,
    ::testing::Values(
        MemoryCase{"FlatWithNoise", {10, 80, 90, 93, 91, 90, 94, 92, 90, 93}, false},
        MemoryCase{"GrowthDuringWarmUpOnly", {10, 200, 90, 90, 91, 90, 90, 91, 90, 90}, false},
        MemoryCase{"OneBigLevelLate", {80, 90, 90, 90, 90, 90, 90, 90, 90, 140}, false},
        MemoryCase{"SteadyLeak", {80, 90, 90, 91, 92, 93, 94, 95, 96, 97}, true},
        MemoryCase{"TooFewSamplesToTell", {80, 90, 90, 200}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The ledger counts by wrapping successAction, so calling that member stands in for the service
// granting a reward. Request 1 is granted once and request 2 twice, giving 3 grants and one fault.
TEST(RewardLedger, CountsGrantsPerRequestAndFlagsASecondGrant) {
  MediationSdk service;
  soak::RewardLedger ledger;
  int paid = 0;
  service.successAction = [&] { ++paid; };
  ledger.watch(service);
  ledger.watch(service);  // the same request: not counted again
  service.successAction();
  EXPECT_EQ(ledger.requests(), 1);
  EXPECT_TRUE(ledger.faults().empty());

  // Assigning a new callback discards the wrapper, so watch() has to be called again before this
  // request is granted.
  service.successAction = [&] { ++paid; };  // the next ShowRewarded
  ledger.watch(service);
  service.successAction();
  EXPECT_TRUE(ledger.faults().empty());
  service.successAction();
  EXPECT_EQ(paid, 3) << "the game's own callback still runs";
  EXPECT_EQ(ledger.requests(), 2);
  EXPECT_EQ(ledger.grants(), 3);
  EXPECT_EQ(ledger.faults(), std::vector<std::string>{"rewarded request 2 was granted a second reward"});
}

// Covers values out of range, a reversed range, a missing value and an unknown option. The
// messages are compared whole, so rewording one means changing it here too.
TEST(SoakOptions, RefuseWhatCannotBeRun) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--runs", "0"}, "--runs needs a whole number from 1 to 10000000"},
      {{"--levels", "5-61"}, "--levels needs N or FIRST-LAST, within 1-60"},
      {{"--levels", "9-3"}, "--levels needs N or FIRST-LAST, within 1-60"},
      {{"--seconds", "1e308"}, "--seconds needs a number of seconds from 0.1 to 3600"},
      {{"--frame-seconds", "1e-9"}, "--frame-seconds needs a number of seconds from 0.001 to 0.1"},
      {{"--seed"}, "--seed needs a whole number from 0"},
      {{"--fast"}, "unknown option '--fast'"},
  };
  for (const auto& [args, expected] : cases) {
    soak::SoakOptions options;
    std::string error;
    EXPECT_FALSE(soak::SoakOptions::parse(args, options, error)) << args[0];
    EXPECT_EQ(error, expected);
  }
}

TEST(SoakOptions, TheRepeatCommandGivesTheSameOptions) {
  soak::SoakOptions options;
  std::string error;
  ASSERT_TRUE(soak::SoakOptions::parse({"--seed", "77", "--levels", "12", "--frame-seconds", "0.02", "--warm-up", "3"},
                                       options, error))
      << error;
  std::vector<std::string> words;
  std::string word;
  // Splits on blanks only, so no value in the printed command may contain one.
  for (std::istringstream line(options.commandLine()); line >> word;) words.push_back(word);
  soak::SoakOptions repeated;
  // The first word is the command itself, not an option, and is skipped.
  ASSERT_TRUE(soak::SoakOptions::parse({words.begin() + 1, words.end()}, repeated, error)) << error;
  EXPECT_EQ(repeated.seed, 77u);
  EXPECT_EQ(repeated.firstLevel, 12);
  EXPECT_EQ(repeated.lastLevel, 12);
  // Compared exactly, so the printed number must read back as the same double.
  EXPECT_EQ(repeated.frameSeconds, 0.02);
  EXPECT_EQ(repeated.warmUpRuns, 3);
  EXPECT_EQ(repeated.runs, options.runs);
}

}  // namespace
