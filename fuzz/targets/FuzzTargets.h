#pragma once

#include <cstddef>
#include <cstdint>

// Entry points of the fuzz targets: each reads one input the way the game
// reads the file kind it stands for, and must return without crashing,
// whatever the bytes. The libFuzzer executables (tools/fuzz.sh) and the
// corpus replay in the test suite call the same functions.
int fuzzSceneFile(const std::uint8_t* data, std::size_t size);
int fuzzStoreFile(const std::uint8_t* data, std::size_t size);
int fuzzSdkSettings(const std::uint8_t* data, std::size_t size);
int fuzzInputScript(const std::uint8_t* data, std::size_t size);
int fuzzModelFile(const std::uint8_t* data, std::size_t size);
int fuzzGhostFile(const std::uint8_t* data, std::size_t size);
