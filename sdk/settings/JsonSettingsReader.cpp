/*
 * Reads typed settings from a JSON object into variables the caller has already filled: a missing
 * key leaves the variable as it is, and a value of the wrong type or range throws an error that
 * names the file and the full key. Each lookup also notes its key as known, so rejectUnknownKeys
 * must run after all reads. A nested object gets its own reader, which extends the key path and is
 * checked for unknown keys once its callback returns.
 */
#include "sdk/settings/JsonSettingsReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "sdk/settings/SdkSettingsError.h"

namespace engine {

namespace {

// An infinite maximum gives a text such as "of at least 0", a finite one "from 0 to 1".
std::string rangeText(double minimum, double maximum) {
  std::ostringstream text;
  if (std::isinf(maximum)) {
    text << "of at least " << minimum;
  } else {
    text << "from " << minimum << " to " << maximum;
  }
  return text.str();
}

}  // namespace

JsonSettingsReader::JsonSettingsReader(const nlohmann::json& object, std::string fileLabel, std::string path)
    : object_(object), fileLabel_(std::move(fileLabel)), path_(std::move(path)) {
  // Later lookups and the walk over the items rely on an object. An empty path marks the outermost
  // one, which has no key to name.
  if (!object_.is_object()) {
    if (path_.empty()) throw SdkSettingsError(fileLabel_ + ": the settings must be a JSON object");
    throw SdkSettingsError(fileLabel_ + ": key '" + path_ + "' must be an object");
  }
}

// With path "ads" and key "banner" this gives "ads.banner".
std::string JsonSettingsReader::fullKey(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonSettingsReader::fail(std::string_view key, std::string_view problem) const {
  throw SdkSettingsError(fileLabel_ + ": key '" + fullKey(key) + "' " + std::string(problem));
}

const nlohmann::json* JsonSettingsReader::find(std::string_view key) {
  // Noted even if the key is absent. The reading methods all look keys up here, which is how
  // rejectUnknownKeys learns what is accepted.
  known_.emplace(key);
  const auto found = object_.find(std::string(key));
  return found == object_.end() ? nullptr : &*found;
}

void JsonSettingsReader::number(std::string_view key, double& target, double minimum, double maximum) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  // A value that is not a number becomes NaN, for which both comparisons are false, so the negated
  // test below refuses a wrong type and a wrong range together.
  const double number = value->is_number() ? value->get<double>() : std::nan("");
  if (!(number >= minimum && number <= maximum)) fail(key, "must be a number " + rangeText(minimum, maximum));
  target = number;
}

void JsonSettingsReader::integer(std::string_view key, int& target, int minimum, int maximum) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  // Compared as 64 bits before the narrowing to int, so 3000000000 is refused and not cut down. A
  // number written as 3.0 is a floating-point value to the library and fails too.
  const bool inRange = value->is_number_integer() && value->get<std::int64_t>() >= minimum &&
                       value->get<std::int64_t>() <= maximum;
  if (!inRange) fail(key, "must be a whole number " + rangeText(minimum, maximum));
  target = value->get<int>();
}

void JsonSettingsReader::unsignedInteger(std::string_view key, std::uint64_t& target) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  // The parser stores whole numbers from 0 up as unsigned, but JSON built in code may hold them as
  // signed, so both kinds are accepted.
  const bool valid = value->is_number_unsigned() || (value->is_number_integer() && value->get<std::int64_t>() >= 0);
  if (!valid) fail(key, "must be a whole number of at least 0");
  target = value->get<std::uint64_t>();
}

void JsonSettingsReader::text(std::string_view key, std::string& target) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  if (!value->is_string()) fail(key, "must be a text");
  target = value->get<std::string>();
}

void JsonSettingsReader::flag(std::string_view key, bool& target) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  if (!value->is_boolean()) fail(key, "must be true or false");
  target = value->get<bool>();
}

void JsonSettingsReader::textList(std::string_view key, std::vector<std::string>& target) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  const auto isNonEmptyText = [](const nlohmann::json& entry) {
    return entry.is_string() && !entry.get<std::string>().empty();
  };
  // all_of is true for an empty list, hence the separate test for one. The array test comes first,
  // so entries are examined only in a list.
  if (!value->is_array() || value->empty() || !std::all_of(value->begin(), value->end(), isNonEmptyText)) {
    fail(key, "must be a list of one or more non-empty texts");
  }
  target = value->get<std::vector<std::string>>();
}

void JsonSettingsReader::object(std::string_view key, const std::function<void(JsonSettingsReader&)>& readKeys) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  JsonSettingsReader nested(*value, fileLabel_, fullKey(key));
  // The callback must ask for each key it accepts, as the check for unknown keys follows directly.
  readKeys(nested);
  nested.rejectUnknownKeys();
}

void JsonSettingsReader::rejectUnknownKeys() const {
  // Catches a misspelt key, which would otherwise leave the old value in place without notice; the
  // first one found ends the reading.
  for (const auto& item : object_.items()) {
    if (!known_.contains(item.key())) {
      throw SdkSettingsError(fileLabel_ + ": unknown key '" + fullKey(item.key()) + "'");
    }
  }
}

}  // namespace engine
