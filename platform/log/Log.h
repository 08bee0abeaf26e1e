#pragma once

#include <cstddef>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The one sink of every log and error line. The game's quoted lines are part
// of its behaviour, so tests read them back from here. Lines may arrive from
// SDK worker threads, hence the lock.
class Log {
 public:
  // The process-wide sink that the engine and the game write to.
  static Log& shared();

  void info(std::string_view text);
  void error(std::string_view text);

  std::vector<LogLine> lines() const;
  // True when some line (of any level) is exactly `text`.
  bool contains(std::string_view text) const;
  // Number of lines that are exactly `text`.
  std::size_t count(std::string_view text) const;
  // Number of lines that start with `prefix`.
  std::size_t countPrefix(std::string_view prefix) const;
  std::size_t errorCount() const;
  void clear();

  // Also print every new line here (nullptr to stop); errors get "ERROR: ".
  void setEcho(std::ostream* out);
  // Also append every new line to this file; false when it cannot be opened.
  bool setFile(const std::string& path);

 private:
  void write(LogLevel level, std::string_view text);

  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  std::ostream* echo_ = nullptr;
  std::ofstream file_;
};

}  // namespace engine
