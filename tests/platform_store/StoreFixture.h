/*
 * Gives each store test a new folder and an empty log, with helpers to read and write files as raw
 * bytes and to collect the error lines. The log is shared by the whole process, so without the
 * clearing in SetUp a test would also see lines left by the tests before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/common/ScratchFolder.h"

// Each test gets a fresh folder for its store files and an empty log.
class StoreFixture : public ::testing::Test {
 public:
  static std::string readFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, so callers can compare contents even
    // where no file exists.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  static std::vector<std::string> errorLines() {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : engine::Log::shared().lines()) {
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }

 protected:
  void SetUp() override {
    scratch_.emplace("store-test");
    dir_ = scratch_->path();
    engine::Log::shared().clear();
  }

  void TearDown() override { scratch_.reset(); }

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path storeFile() const { return dir_ / "progress.store"; }

  // The names in the test folder, to show that nothing else was written there.
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, so the names are sorted to be comparable with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  // Optional, so that the folder is made in SetUp and dropped in TearDown.
  std::optional<test_support::ScratchFolder> scratch_;
  std::filesystem::path dir_;
};
