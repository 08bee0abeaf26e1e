/*
 * Runs one table of angles and limits through the ClampAngle function of two camera classes. The
 * function is a test parameter, combined with each row, so a difference between the two shows up
 * as a failure under the name of its camera. The table fixes the order of work: at most one turn
 * is added or taken off first, and then the limits apply.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "Assets/Scripts/cameras/OrbitCam.h"
#include "Assets/Scripts/cameras/SmoothMouseLook.h"
#include "tests/common/TestCaseNames.h"

namespace {

struct ClampCase {
  float angle, min, max, expected;
  const char* why;
};

std::ostream& operator<<(std::ostream& os, const ClampCase& c) {
  return os << "ClampAngle(" << c.angle << ", " << c.min << ", " << c.max << "): " << c.why;
}

// 725 loses one turn to become 365 and is then cut to 360. 350 is within one turn, so it stays as
// it is and is cut to 80, not read as -10. With crossed limits the lower one is tested first: 5 is
// below 10 and gives 10, while 15 passes that test and gives -10.
const ClampCase kClampCases[] = {
    {30.0f, -20.0f, 80.0f, 30.0f, "inside the limits"},
    {-30.0f, -20.0f, 80.0f, -20.0f, "below min"},
    {95.0f, -20.0f, 80.0f, 80.0f, "above max"},
    {350.0f, -20.0f, 80.0f, 80.0f, "a slight upward pitch read as 350 is not unwound"},
    {360.0f, -360.0f, 360.0f, 360.0f, "exactly one turn stays"},
    {-360.0f, -360.0f, 360.0f, -360.0f, "exactly minus one turn stays"},
    {370.0f, -360.0f, 360.0f, 10.0f, "past one turn loses a turn"},
    {-370.0f, -360.0f, 360.0f, -10.0f, "past minus one turn gains a turn"},
    {725.0f, -360.0f, 360.0f, 360.0f, "only one turn is taken off, then the limit holds"},
    {-725.0f, -360.0f, 360.0f, -360.0f, "only one turn is added, then the limit holds"},
    {-370.0f, -20.0f, 80.0f, -10.0f, "unwound first, then found inside"},
    {5.0f, 10.0f, -10.0f, 10.0f, "crossed limits: below min gives min"},
    {15.0f, 10.0f, -10.0f, -10.0f, "crossed limits: otherwise above max gives max"},
};

using ClampFunction = float (*)(float, float, float);

class ClampAngleTable : public ::testing::TestWithParam<std::tuple<ClampFunction, ClampCase>> {};

TEST_P(ClampAngleTable, GivesTheLimitedAngle) {
  const auto& [clamp, c] = GetParam();
  EXPECT_FLOAT_EQ(clamp(c.angle, c.min, c.max), c.expected) << c;
}

// The reason doubles as the test name, so two rows must not share the same text.
std::string caseName(const ::testing::TestParamInfo<ClampAngleTable::ParamType>& info) {
  return test_names::fromText(std::get<1>(info.param).why);
}

// Both cameras offer the same static function; each must give the same answers.
INSTANTIATE_TEST_SUITE_P(OrbitCam, ClampAngleTable,
                         ::testing::Combine(::testing::Values(&OrbitCam::ClampAngle),
                                            ::testing::ValuesIn(kClampCases)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(SmoothMouseLook, ClampAngleTable,
                         ::testing::Combine(::testing::Values(&SmoothMouseLook::ClampAngle),
                                            ::testing::ValuesIn(kClampCases)),
                         caseName);

}  // namespace
