#include "platform/time/Routine.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends; the game goes on with an error line.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::shared().error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::shared().error("routine ended by an unknown exception");
  }
}

}  // namespace engine
