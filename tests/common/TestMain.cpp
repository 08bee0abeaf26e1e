#include <gtest/gtest.h>

#include "Assets/Scripts/ScriptTypes.h"

int main(int argc, char** argv) {
  registerScriptTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
