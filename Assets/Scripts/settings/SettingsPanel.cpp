/*
 * Runs the settings screen. A row's buttons pass a setting's key to next or previous; step looks
 * the setting up and works out the new value, and change stores it, applies it, rewrites the row's
 * text and tells the listener. The panel keeps no copy of the values: they come from the store,
 * except full screen, which is asked of the running app. Opening the screen and confirming a reset
 * redraw the rows from those sources.
 */
#include "Assets/Scripts/settings/SettingsPanel.h"

#include "Assets/Scripts/settings/PlayerSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<SettingsPanel>;
using SP = SettingsPanel;

// An object that was not assigned counts as not shown, so without a panel the screen never reports
// itself open and back leaves the key to the caller.
bool shown(const engine::SceneObject* object) { return object && object->activeSelf(); }
void show(engine::SceneObject* object, bool on) {
  if (object) object->setActive(on);
}
}  // namespace

void SettingsPanel::registerType() {
  Reg("SettingsPanel",
      {Reg::field("panel", &SP::panel), Reg::field("confirmPanel", &SP::confirmPanel), Reg::field("btnSound", &SP::btnSound),
       Reg::field("musicVolumeText", &SP::musicVolumeText), Reg::field("soundVolumeText", &SP::soundVolumeText),
       Reg::field("steeringModeText", &SP::steeringModeText),
       Reg::field("keyboardSensitivityText", &SP::keyboardSensitivityText),
       Reg::field("gamepadSensitivityText", &SP::gamepadSensitivityText), Reg::field("cameraViewText", &SP::cameraViewText),
       Reg::field("graphicsQualityText", &SP::graphicsQualityText),
       Reg::field("frameRateTargetText", &SP::frameRateTargetText), Reg::field("fullScreenText", &SP::fullScreenText),
       Reg::field("ghostCarText", &SP::ghostCarText), Reg::field("parkingSensorsText", &SP::parkingSensorsText),
       Reg::field("speedReadoutText", &SP::speedReadoutText)},
      {Reg::method("open", &SP::open), Reg::method("close", &SP::close), Reg::method("next", &SP::next),
       Reg::method("previous", &SP::previous), Reg::method("askReset", &SP::askReset),
       Reg::method("confirmReset", &SP::confirmReset), Reg::method("cancelReset", &SP::cancelReset)});
}

void SettingsPanel::open() {
  playClick();
  // The rows are filled before the panel appears, since a value may have changed while the screen
  // was closed, as full screen does with F11.
  showValues();
  show(confirmPanel, false);
  show(panel, true);
}

void SettingsPanel::close() {
  // Must be read before the panel is hidden, because isOpen looks at the panel itself; read
  // afterwards it would be false and the listener would not hear of the closing. Closing a screen
  // that is already closed still clicks but notifies nobody.
  const bool wasOpen = isOpen();
  playClick();
  show(confirmPanel, false);
  show(panel, false);
  if (wasOpen && closed_) closed_();
}

bool SettingsPanel::isOpen() const { return shown(panel); }

bool SettingsPanel::back() {
  if (!isOpen()) return false;
  if (shown(confirmPanel))
    cancelReset();
  else
    close();
  return true;
}

void SettingsPanel::next(std::string key) { step(key, true); }

void SettingsPanel::previous(std::string key) { step(key, false); }

void SettingsPanel::step(const std::string& key, bool up) {
  const PlayerSetting* setting = PlayerSettings::find(key);
  // An unknown key ends here, before the click, so a miswired button stays silent and leaves only
  // the log line.
  if (!setting) {
    engine::Log::shared().error("SettingsPanel: no setting is stored under '" + key + "'");
    return;
  }
  playClick();
  const int current = currentValue(*setting);
  const int value = up ? setting->next(current) : setting->previous(current);
  // A step that gives back the current value writes, applies and reports nothing, although the
  // click has already sounded.
  if (value != current) change(*setting, value);
}

void SettingsPanel::change(const PlayerSetting& setting, int value) {
  // The store is written before the listener runs, so a listener that reads its settings from the
  // store finds the new value there.
  PlayerSettings::write(engine::WorldStore::of(world()), setting, value);
  PlayerSettings::apply(world(), setting, value);
  if (engine::Text* text = valueText(setting)) text->text = setting.label(value);
  if (changed_) changed_(setting);
}

void SettingsPanel::askReset() {
  playClick();
  show(confirmPanel, true);
}

void SettingsPanel::cancelReset() {
  playClick();
  show(confirmPanel, false);
}

void SettingsPanel::confirmReset() {
  playClick();
  engine::Store& store = engine::WorldStore::of(world());
  for (const PlayerSetting* setting : PlayerSettings::all()) {
    // Compares the raw stored number and not PlayerSettings::read, which answers with the default
    // for a broken value and would leave that value in the store. A setting with nothing stored is
    // written too, so each one ends up with its default stored. Those already at their default are
    // skipped, which spares a save and a call to the listener.
    if (!store.hasKey(setting->key) || store.getInt(setting->key) != setting->defaultValue) change(*setting, setting->defaultValue);
  }
  show(confirmPanel, false);
  // Redraws the rows that change did not touch as well, with full screen taken from the window.
  showValues();
}

void SettingsPanel::showValues() {
  for (const PlayerSetting* setting : PlayerSettings::all()) {
    if (engine::Text* text = valueText(*setting)) text->text = setting->label(currentValue(*setting));
  }
}

// The window may be full screen for this run only (F11, --fullscreen); the
// row shows, and steps from, what the player sees.
int SettingsPanel::currentValue(const PlayerSetting& setting) {
  if (&setting == &PlayerSettings::fullScreen()) return world().app().fullscreen() ? 1 : 0;
  return PlayerSettings::read(engine::WorldStore::of(world()), setting);
}

engine::Text* SettingsPanel::valueText(const PlayerSetting& setting) const {
  // Settings are told apart by address, so this relies on each PlayerSettings accessor returning
  // the same object every time.
  if (&setting == &PlayerSettings::musicVolume()) return musicVolumeText;
  if (&setting == &PlayerSettings::soundVolume()) return soundVolumeText;
  if (&setting == &PlayerSettings::steeringMode()) return steeringModeText;
  if (&setting == &PlayerSettings::keyboardSensitivity()) return keyboardSensitivityText;
  if (&setting == &PlayerSettings::gamepadSensitivity()) return gamepadSensitivityText;
  if (&setting == &PlayerSettings::cameraView()) return cameraViewText;
  if (&setting == &PlayerSettings::graphicsQuality()) return graphicsQualityText;
  if (&setting == &PlayerSettings::frameRateTarget()) return frameRateTargetText;
  if (&setting == &PlayerSettings::fullScreen()) return fullScreenText;
  if (&setting == &PlayerSettings::ghostCar()) return ghostCarText;
  if (&setting == &PlayerSettings::parkingSensors()) return parkingSensorsText;
  if (&setting == &PlayerSettings::speedReadout()) return speedReadoutText;
  // A setting without a text here can still be stored and applied; the callers only skip the
  // drawing.
  return nullptr;
}

void SettingsPanel::playClick() {
  if (btnSound) btnSound->play();
}
