/*
 * Lines of the three levels all pass through one private write, which stores the line, updates the
 * counters, trims the memory and only then prints. The counters are separate from the stored
 * lines, so trimming leaves them alone, while the searches see only what is still stored. The
 * trimming helper takes no lock itself: its callers already hold the mutex, which is not
 * recursive.
 */
#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

Log& Log::shared() {
  static Log log;
  return log;
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }

void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }

void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
  if (level == LogLevel::Error) ++errorCount_;
  if (level == LogLevel::Warning) ++warningCount_;
  dropBeyondKept();
  // Returning only now keeps a line below the output level in memory and in the counts.
  if (level < outputLevel_) return;
  const char* prefix = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "WARNING: " : "";
  std::ostream* echo = level != LogLevel::Info && problemEcho_ ? problemEcho_ : echo_;
  if (echo) *echo << prefix << text << '\n' << std::flush;
  if (file_.is_open()) file_ << prefix << text << '\n' << std::flush;
}

void Log::dropBeyondKept() {
  while (lines_.size() > keptLines_) {
    lines_.pop_front();
    ++droppedLines_;
  }
}

std::vector<LogLine> Log::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

void Log::setKeptLines(std::size_t count) {
  std::lock_guard lock(mutex_);
  // Zero becomes 1, so the line write has just added survives its own trim.
  keptLines_ = std::max<std::size_t>(1, count);
  dropBeyondKept();
}

std::size_t Log::droppedLines() const {
  std::lock_guard lock(mutex_);
  return droppedLines_;
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

std::size_t Log::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::size_t Log::countPrefix(std::string_view prefix) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text.starts_with(prefix); }));
}

std::size_t Log::errorCount() const {
  std::lock_guard lock(mutex_);
  return errorCount_;
}

std::size_t Log::warningCount() const {
  std::lock_guard lock(mutex_);
  return warningCount_;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  droppedLines_ = 0;
  errorCount_ = 0;
  warningCount_ = 0;
}

void Log::setEcho(std::ostream* out, std::ostream* problems) {
  std::lock_guard lock(mutex_);
  echo_ = out;
  problemEcho_ = problems;
}

void Log::setOutputLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  outputLevel_ = level;
}

bool Log::setFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  // An open stream refuses a second open, so the old file is closed first. Closing with no file
  // open sets the fail bit, which a successful open clears.
  file_.close();
  file_.open(path, std::ios::app);
  return file_.is_open();
}

}  // namespace engine
