/*
 * Watches the stored preset by its raw number, so a command line choice holds until that number
 * changes.
 */
#include "runtime/app/QualitySetting.h"

#include "platform/store/Store.h"

namespace engine {

namespace {
// Tells "nothing stored" apart from every stored number.
int storedNumber(const Store& store) {
  return store.hasKey(kGraphicsQualityKey) ? store.getInt(kGraphicsQualityKey) : -1;
}
}  // namespace

QualitySetting::QualitySetting(std::optional<GraphicsQuality> commandLine, const Store& store)
    : current_(commandLine.value_or(storedGraphicsQuality(store))), lastStored_(storedNumber(store)) {}

std::optional<GraphicsQuality> QualitySetting::poll(const Store& store) {
  const int stored = storedNumber(store);
  if (stored == lastStored_) return std::nullopt;
  // Remembered before the comparison with the current preset, so a change that resolves to the
  // same preset is not looked at again.
  lastStored_ = stored;
  const GraphicsQuality chosen = storedGraphicsQuality(store);
  if (chosen == current_) return std::nullopt;
  current_ = chosen;
  return chosen;
}

}  // namespace engine
