#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

#include <gtest/gtest.h>

// Linked into the test executables that are not named in
// PARKING_THREADED_TESTS (CMakeLists.txt), in the builds without a sanitizer:
// the ThreadSanitizer stage of tools/test.sh runs only the named ones, so an
// executable that starts a thread while left out of the list would never have
// its threads checked. Every thread of the process is counted here, whoever
// starts it (std::thread and std::async reach pthread_create through the
// standard library, which this definition takes the place of), and a test
// process that started one fails.
namespace {

std::atomic<int> threadsStarted{0};

class NoThreadStarted : public testing::Environment {
 public:
  void TearDown() override {
    EXPECT_EQ(threadsStarted.load(), 0)
        << "this test starts threads: name its executable in PARKING_THREADED_TESTS (CMakeLists.txt)"
           " so that the ThreadSanitizer build runs it";
  }
};

[[maybe_unused]] testing::Environment* const registered = testing::AddGlobalTestEnvironment(new NoThreadStarted);

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) noexcept {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  ++threadsStarted;
  return create(thread, attributes, start, argument);
}
