#pragma once

#include <string>
#include <vector>

// One choice of the settings screen, kept in the store as an integer under
// `key`. A setting is either a number from `minValue` to `maxValue` in
// steps of `step`, shown with `unit`, or one of `choices`, numbered from 0.
struct PlayerSetting {
  std::string key;
  int defaultValue = 0;
  int minValue = 0;
  int maxValue = 0;
  int step = 1;
  std::string unit;
  std::vector<std::string> choices;

  // A number this setting can hold: in range and on a step.
  bool isValid(int value) const;
  // One step up or down: numbers stop at their ends, choices go round.
  int next(int value) const;
  int previous(int value) const;
  // What the row shows: "70%", "5", "WHEEL".
  std::string label(int value) const;

  static PlayerSetting number(std::string key, int defaultValue, int minValue, int maxValue, int step, std::string unit = "");
  static PlayerSetting choice(std::string key, int defaultValue, std::vector<std::string> choices);

 private:
  int stepBy(int value, int steps) const;
};
