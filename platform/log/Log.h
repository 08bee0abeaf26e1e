#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In rising order: an output level lets through its own and every higher one.
enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The one sink of every log and error line. The game's quoted lines are part
// of its behaviour, so tests read them back from here. Only the latest lines
// are kept in memory (a run may last for hours); the echo and the file get
// every line. Lines may arrive from SDK worker threads, hence the lock.
class Log {
 public:
  static constexpr std::size_t kDefaultKeptLines = 10000;

  // The process-wide sink that the engine and the game write to.
  static Log& shared();

  void info(std::string_view text);
  // Something is wrong but the run goes on as documented (a bad stored
  // setting taken as its default, for one).
  void warning(std::string_view text);
  void error(std::string_view text);

  // The kept lines, oldest first.
  std::vector<LogLine> lines() const;
  // How many of the latest lines are kept (at least one); older ones are dropped.
  void setKeptLines(std::size_t count);
  // Lines dropped from memory since the last clear.
  std::size_t droppedLines() const;
  // Among the kept lines: true when some line (of any level) is exactly `text`.
  bool contains(std::string_view text) const;
  // Number of lines that are exactly `text`.
  std::size_t count(std::string_view text) const;
  // Number of lines that start with `prefix`.
  std::size_t countPrefix(std::string_view prefix) const;
  // Error lines since the last clear, dropped ones included.
  std::size_t errorCount() const;
  // Warning lines since the last clear, dropped ones included.
  std::size_t warningCount() const;
  void clear();

  // Also print every new line (nullptr to stop): info lines to `out`,
  // warnings ("WARNING: ") and errors ("ERROR: ") to `problems`, or to `out`
  // as well when `problems` is null.
  void setEcho(std::ostream* out, std::ostream* problems = nullptr);
  // Also append every new line to this file; false when it cannot be opened.
  bool setFile(const std::string& path);
  // The least level the echo and the file get (default Info: every line;
  // Warning: warnings and errors; Error: errors only).
  // Memory keeps every line whatever the level, for the game and its tests.
  void setOutputLevel(LogLevel level);

 private:
  void write(LogLevel level, std::string_view text);
  void dropBeyondKept();

  mutable std::mutex mutex_;
  std::deque<LogLine> lines_;
  std::size_t keptLines_ = kDefaultKeptLines;
  std::size_t droppedLines_ = 0;
  std::size_t errorCount_ = 0;
  std::size_t warningCount_ = 0;
  LogLevel outputLevel_ = LogLevel::Info;
  std::ostream* echo_ = nullptr;
  std::ostream* problemEcho_ = nullptr;
  std::ofstream file_;
};

}  // namespace engine
