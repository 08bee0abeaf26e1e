#include <gtest/gtest.h>

#include "Assets/Scripts/ScriptTypes.h"

// The main of the game's test executables: it registers the game's component
// types (and the engine's) before the first test, as the game's own start
// does. Each test makes its own world, and with it a fresh run's state.
int main(int argc, char** argv) {
  registerScriptTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
