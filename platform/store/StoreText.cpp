/*
 * Writes the store's values as checksummed text and reads them back strictly. Decoding first
 * splits off and verifies the last line, then parses the header and the key lines from the
 * remaining body. The first problem ends decoding with a reason and no values, so a caller never
 * gets part of a store.
 */
#include "platform/store/StoreText.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/store/Crc32.h"
#include "platform/store/StoreKey.h"

namespace engine {

namespace {

constexpr std::string_view kHeader = "engine-store 1";
constexpr std::string_view kChecksumPrefix = "crc32 ";
constexpr std::size_t kChecksumDigits = 8;

std::string checksumLine(std::string_view covered) {
  char digits[kChecksumDigits + 1];
  // Zero padding keeps the line at one fixed length; the buffer holds the eight digits and the
  // terminating null.
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(crc32(covered)));
  return std::string(kChecksumPrefix) + digits + '\n';
}

StoreDecodeResult failure(std::string problem) { return {std::nullopt, std::move(problem)}; }

// Splits off the checksum line and checks it against the bytes before it.
// Returns those bytes, or sets `problem`.
std::optional<std::string_view> checkedBody(std::string_view text, std::string& problem) {
  if (text.empty()) {
    problem = "empty file";
    return std::nullopt;
  }
  if (text.back() != '\n') {
    problem = "no line end at the end of the file (truncated?)";
    return std::nullopt;
  }
  // The search starts before the final line end, to find the one that closes the line above. With
  // only a header, that is index 14, so the checksum line starts at 15.
  const std::size_t previousLineEnd = text.size() < 2 ? std::string_view::npos : text.rfind('\n', text.size() - 2);
  const std::size_t lastLineStart = previousLineEnd == std::string_view::npos ? 0 : previousLineEnd + 1;
  const std::string_view body = text.substr(0, lastLineStart);
  // The line is rebuilt and compared whole, so extra characters or uppercase hex digits fail as
  // well as a wrong sum.
  if (text.substr(lastLineStart) != checksumLine(body)) {
    problem = text.substr(lastLineStart).starts_with(kChecksumPrefix) ? "checksum mismatch"
                                                                      : "no checksum line at the end (truncated?)";
    return std::nullopt;
  }
  return body;
}

bool parseValue(std::string_view digits, int& value) {
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  // from_chars stops at the first character it cannot use: "12x" parses as 12 but leaves stop
  // short of end, so it is refused. A number too large for int comes back as an error.
  return error == std::errc() && stop == end && !digits.empty();
}

}  // namespace

std::string encodeStoreText(const StoreValues& values) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values) {
    text += escapeStoreKey(key);
    text += '=';
    text += std::to_string(value);
    text += '\n';
  }
  text += checksumLine(text);
  return text;
}

StoreDecodeResult decodeStoreText(std::string_view text) {
  std::string problem;
  const auto body = checkedBody(text, problem);
  if (!body) return failure(problem);

  std::size_t lineStart = 0;
  int lineNumber = 0;
  StoreValues values;
  while (lineStart < body->size()) {
    // A line end is always found, because a body that isn't empty was cut just after one.
    const std::size_t lineEnd = body->find('\n', lineStart);
    const std::string_view line = body->substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    ++lineNumber;
    const std::string where = " on line " + std::to_string(lineNumber);

    if (lineNumber == 1) {
      if (line != kHeader) return failure("unknown header" + where);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return failure("no '='" + where);
    const auto key = unescapeStoreKey(line.substr(0, equals));
    if (!key) return failure("bad key" + where);
    int value = 0;
    if (!parseValue(line.substr(equals + 1), value)) return failure("bad value" + where);
    // Checked on the unescaped key, since "A" and "%41" are two spellings of the same one.
    if (!values.emplace(std::move(*key), value).second) return failure("duplicate key" + where);
  }
  // A file holding only a checksum line for zero bytes passes the checksum, and is caught here.
  if (lineNumber == 0) return failure("no header line");
  return {std::move(values), {}};
}

}  // namespace engine
