#include <gtest/gtest.h>

#include "platform/PlatformTypes.h"

// The main of the engine's and the SDKs' test executables: they know the
// engine's component types only, as an engine without a game would.
int main(int argc, char** argv) {
  engine::registerPlatformTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
