#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Reads the keys of one JSON object of a settings file into fields that already
// hold their defaults: a missing key keeps the default, a key of the wrong kind
// or out of range throws SdkSettingsError naming the file and the key's full
// path ("adMediation.formats.banner.fillRate"). Messages never repeat a value,
// since some values are secrets. Keys the reader was never asked about are
// errors too (see rejectUnknownKeys), so that a misspelt key cannot silently
// leave a default in place.
class JsonSettingsReader {
 public:
  JsonSettingsReader(const nlohmann::json& object, std::string fileLabel, std::string path = {});

  void number(std::string_view key, double& target, double minimum = 0.0,
              double maximum = std::numeric_limits<double>::infinity());
  void integer(std::string_view key, int& target, int minimum, int maximum);
  void unsignedInteger(std::string_view key, std::uint64_t& target);
  void text(std::string_view key, std::string& target);
  void flag(std::string_view key, bool& target);
  // A list of non-empty texts with at least one entry.
  void textList(std::string_view key, std::vector<std::string>& target);
  // Reads a nested object with its own reader; it must hold only known keys.
  void object(std::string_view key, const std::function<void(JsonSettingsReader&)>& readKeys);

  [[noreturn]] void fail(std::string_view key, std::string_view problem) const;
  void rejectUnknownKeys() const;

 private:
  // The value of `key`, or nullptr when it is absent; the key counts as known.
  const nlohmann::json* find(std::string_view key);
  std::string fullKey(std::string_view key) const;

  const nlohmann::json& object_;
  std::string fileLabel_;
  std::string path_;
  std::set<std::string, std::less<>> known_;
};

}  // namespace engine
