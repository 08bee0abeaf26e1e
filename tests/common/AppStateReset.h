#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

// The game's app-wide state (GameConstants, the advertising service's
// statics, the level loader's launch mode) lives for the whole process, so
// one test's changes would leak into the next. This listener records that
// state as the test executable finds it, before the first test, and puts all
// of it back before every test: each test starts as a fresh run of the app.
// A new piece of app-wide state gets one line in AppStateReset.cpp.
class AppStateReset : public ::testing::EmptyTestEventListener {
 public:
  AppStateReset();
  void OnTestStart(const ::testing::TestInfo&) override { restore(); }
  void restore() const;

 private:
  template <class T>
  void keep(T& state) {
    restorers_.push_back([&state, initial = state] { state = initial; });
  }

  std::vector<std::function<void()>> restorers_;
};
