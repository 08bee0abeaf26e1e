#include "FuzzTargets.h"

// libFuzzer's entry point for the target named by PARKING_FUZZ_ENTRY.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return PARKING_FUZZ_ENTRY(data, size);
}
