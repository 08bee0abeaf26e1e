/*
 * Checks, steps and labels the integer value of one setting; a filled choices list switches
 * stepping and labels from the number rules to the list rules.
 */
#include "Assets/Scripts/settings/PlayerSetting.h"

#include <algorithm>

bool PlayerSetting::isValid(int value) const {
  // From 0 to 100 in steps of 10, 70 passes and 75 does not. The step must not be zero.
  return value >= minValue && value <= maxValue && (value - minValue) % step == 0;
}

int PlayerSetting::stepBy(int value, int steps) const {
  const int base = isValid(value) ? value : defaultValue;
  if (choices.empty()) return std::clamp(base + steps * step, minValue, maxValue);
  const int count = static_cast<int>(choices.size());
  // The second modulo mends a negative remainder: one back from 0 among 3 choices gives -1, then
  // 2.
  return ((base + steps) % count + count) % count;
}

int PlayerSetting::next(int value) const { return stepBy(value, 1); }

int PlayerSetting::previous(int value) const { return stepBy(value, -1); }

std::string PlayerSetting::label(int value) const {
  if (!isValid(value)) value = defaultValue;
  if (!choices.empty()) return choices[static_cast<std::size_t>(value)];
  return std::to_string(value) + unit;
}

PlayerSetting PlayerSetting::number(std::string key, int defaultValue, int minValue, int maxValue, int step, std::string unit) {
  PlayerSetting s;
  s.key = std::move(key);
  s.defaultValue = defaultValue;
  s.minValue = minValue;
  s.maxValue = maxValue;
  s.step = step;
  s.unit = std::move(unit);
  return s;
}

PlayerSetting PlayerSetting::choice(std::string key, int defaultValue, std::vector<std::string> choices) {
  PlayerSetting s;
  s.key = std::move(key);
  s.defaultValue = defaultValue;
  // The minimum stays 0 and the step 1, so each valid value is an index into choices, as label()
  // relies on.
  s.maxValue = static_cast<int>(choices.size()) - 1;
  s.choices = std::move(choices);
  return s;
}
