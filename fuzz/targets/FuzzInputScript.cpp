/*
 * Passes the bytes, zeros included, as one string to the parser, ignoring its verdict.
 */
#include <string>

#include "FuzzTargets.h"
#include "platform/script/InputScript.h"

int fuzzInputScript(const std::uint8_t* data, std::size_t size) {
  std::string error;
  engine::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
