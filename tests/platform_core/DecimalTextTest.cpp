#include <gtest/gtest.h>

#include <limits>

#include "platform/log/DecimalText.h"

namespace {

// The browser build writes floats by printing (its library lacks to_chars for
// them); its texts must be the desktop's, or logs and analytics differ.
TEST(DecimalTextTest, PrintingGivesTheTextsOfToChars) {
  const float values[] = {0.0f, -0.0f, 1.0f, 2.5f, 0.1f, -3.75f, 1e10f, 1e-7f, 123456.7f, 100000.0f, 16777216.0f,
                          1.0f / 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float value : values) {
    EXPECT_EQ(engine::DecimalText::shortestByPrinting(value), engine::DecimalText::shortest(value)) << value;
    EXPECT_EQ(engine::DecimalText::plainByPrinting(value), engine::DecimalText::plain(value)) << value;
  }
}

TEST(DecimalTextTest, ShortestPrefersTheShorterFormAndFixedOnATie) {
  EXPECT_EQ(engine::DecimalText::shortest(2.5f), "2.5");
  EXPECT_EQ(engine::DecimalText::shortest(1e10f), "1e+10");
  EXPECT_EQ(engine::DecimalText::plain(1e10f), "10000000000");
  EXPECT_EQ(engine::DecimalText::shortest(100000.0f), "1e+05");
  EXPECT_EQ(engine::DecimalText::shortest(10000.0f), "10000");
}

}  // namespace
