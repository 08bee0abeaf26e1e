/*
 * Checks engineNote, which turns a speed and a pedal position, both as fractions from 0 to 1, into
 * a pitch and a volume. The tests compare results with each other or with the fields of a default
 * EngineNoteDef, so they hold no pitch or volume numbers of their own.
 */
#include "platform/audio/EngineNote.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace engine {
namespace {

TEST(EngineNote, PitchAndVolumeRiseWithSpeedAtAnyPedal) {
  const EngineNoteDef def;
  for (float pedal : {0.0f, 0.5f, 1.0f}) {
    EngineNote previous = engineNote(def, 0.0f, pedal);
    for (float speed : {0.25f, 0.5f, 0.75f, 1.0f}) {
      const EngineNote note = engineNote(def, speed, pedal);
      EXPECT_GT(note.pitch, previous.pitch) << "speed " << speed << ", pedal " << pedal;
      // Volume may stay level where pitch must rise: with the pedal at 1 it is already at
      // fullVolume when the car stands still.
      EXPECT_GE(note.volume, previous.volume) << "speed " << speed << ", pedal " << pedal;
      previous = note;
    }
  }
}

TEST(EngineNote, ThePedalRevsAStandingCarAndLoadsItLouder) {
  const EngineNoteDef def;
  const EngineNote idle = engineNote(def, 0.0f, 0.0f);
  const EngineNote revving = engineNote(def, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(idle.pitch, def.idlePitch);
  EXPECT_FLOAT_EQ(idle.volume, def.idleVolume);
  EXPECT_GT(revving.pitch, idle.pitch);
  EXPECT_LT(revving.pitch, def.topPitch) << "revs come mostly from speed";
  EXPECT_FLOAT_EQ(revving.volume, def.fullVolume);
  EXPECT_FLOAT_EQ(engineNote(def, 1.0f, 1.0f).pitch, def.topPitch);
}

struct OutOfRangeCase {
  const char* label;
  float speed;
  float pedal;
  float heardSpeed;
  float heardPedal;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* out) { *out << c.label; }

class EngineNoteInputs : public testing::TestWithParam<OutOfRangeCase> {};

TEST_P(EngineNoteInputs, AreHeardAsTheNearestValidOnes) {
  const EngineNoteDef def;
  const OutOfRangeCase& c = GetParam();
  const EngineNote note = engineNote(def, c.speed, c.pedal);
  const EngineNote expected = engineNote(def, c.heardSpeed, c.heardPedal);
  EXPECT_FLOAT_EQ(note.pitch, expected.pitch);
  EXPECT_FLOAT_EQ(note.volume, expected.volume);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(EngineNote, EngineNoteInputs,
                         testing::Values(OutOfRangeCase{"FasterThanTop", 1.8f, 0.2f, 1.0f, 0.2f},
                                         OutOfRangeCase{"NegativeSpeed", -0.5f, 0.2f, 0.0f, 0.2f},
                                         OutOfRangeCase{"PedalPastTheFloor", 0.3f, 3.0f, 0.3f, 1.0f},
                                         OutOfRangeCase{"NaNSpeed", kNaN, 0.5f, 0.0f, 0.5f},
                                         OutOfRangeCase{"NaNPedal", 0.5f, kNaN, 0.5f, 0.0f}),
                         [](const testing::TestParamInfo<OutOfRangeCase>& info) { return info.param.label; });

}  // namespace
}  // namespace engine
