/*
 * Registers the script types, adds the listener that resets app-wide state, then runs the tests.
 */
#include <gtest/gtest.h>

#include "Assets/Scripts/ScriptTypes.h"
#include "tests/common/AppStateReset.h"

int main(int argc, char** argv) {
  registerScriptTypes();
  testing::InitGoogleTest(&argc, argv);
  // Owned by gtest from here on.
  testing::UnitTest::GetInstance()->listeners().Append(new AppStateReset);
  return RUN_ALL_TESTS();
}
