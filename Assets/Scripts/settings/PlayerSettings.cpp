/*
 * Defines the player's settings, each built on first use and shared by reference, and carries
 * their values between the store and the running game. read() gives a value the setting can hold
 * or its default, write() stores one, and apply() passes on those that the audio system or the
 * window acts on. applyStored() does read and apply for the whole list. write() does not apply, so
 * a change that must take effect at once needs both calls. The two sensitivity functions are plain
 * arithmetic and touch neither store nor world.
 */
#include "Assets/Scripts/settings/PlayerSettings.h"

#include <cmath>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/FrameRateTarget.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/store/WorldStore.h"
#include "platform/store/Store.h"

namespace {
// The middle sensitivity gives the car's own tuning: the keys' wheel turns
// at up to 1.25 lock widths a second (about a second from straight ahead to
// the lock), and a linear stick. The ends give 0.4 (slow, some 2.5 s to the
// lock) and 5 (brisk, under half a second).
constexpr int kMiddleSensitivity = 5;
constexpr float kMiddleKeySteeringPerSecond = 1.25f;
// Each step of sensitivity scales the key rate and the stick curve by these.
constexpr float kKeySensitivityStepsPerDoubling = 2.5f;
constexpr float kStickSensitivityStepsPerDoubling = 4.0f;

float percentOf(int value) { return static_cast<float>(value) / 100.0f; }
}  // namespace

// Each call returns the same object, and apply() recognises a setting by that address, so keep
// passing the reference around; a copy would match nothing there.
const PlayerSetting& PlayerSettings::musicVolume() {
  static const PlayerSetting s = PlayerSetting::number(GameConstants::musicVolume, 100, 0, 100, 10, "%");
  return s;
}

const PlayerSetting& PlayerSettings::soundVolume() {
  static const PlayerSetting s = PlayerSetting::number(GameConstants::soundVolume, 100, 0, 100, 10, "%");
  return s;
}

const PlayerSetting& PlayerSettings::steeringMode() {
  static const PlayerSetting s = PlayerSetting::choice(GameConstants::steeringMode, kSteerButtons, {"BUTTONS", "WHEEL"});
  return s;
}

const PlayerSetting& PlayerSettings::keyboardSensitivity() {
  static const PlayerSetting s = PlayerSetting::number(GameConstants::keyboardSensitivity, kMiddleSensitivity, 1, 10, 1);
  return s;
}

const PlayerSetting& PlayerSettings::gamepadSensitivity() {
  static const PlayerSetting s = PlayerSetting::number(GameConstants::gamepadSensitivity, kMiddleSensitivity, 1, 10, 1);
  return s;
}

const PlayerSetting& PlayerSettings::cameraView() {
  static const PlayerSetting s = PlayerSetting::choice(GameConstants::cameraView, 0, {"FOLLOW", "ORBIT", "TOP-DOWN"});
  return s;
}

// The number of the choice is what gets stored, and the default is the enum's own value, so the
// labels must stay in the enum's order.
const PlayerSetting& PlayerSettings::graphicsQuality() {
  static const PlayerSetting s = PlayerSetting::choice(GameConstants::graphicsQuality, static_cast<int>(engine::GraphicsQuality::Medium),
                                                       {"LOW", "MEDIUM", "HIGH"});
  return s;
}

const PlayerSetting& PlayerSettings::frameRateTarget() {
  static const PlayerSetting s = PlayerSetting::choice(GameConstants::frameRateTarget, static_cast<int>(engine::FrameRateTarget::Sixty),
                                                       {"OFF", "30", "60"});
  return s;
}

const PlayerSetting& PlayerSettings::fullScreen() {
  static const PlayerSetting s = PlayerSetting::choice(GameConstants::fullScreen, 0, {"OFF", "ON"});
  return s;
}

// Choices are numbered from 0, so the default 1 is ON.
const PlayerSetting& PlayerSettings::ghostCar() {
  static const PlayerSetting s = PlayerSetting::choice(GameConstants::ghostCar, 1, {"OFF", "ON"});
  return s;
}

const PlayerSetting& PlayerSettings::parkingSensors() {
  static const PlayerSetting s = PlayerSetting::choice(GameConstants::parkingSensors, 1, {"OFF", "ON"});
  return s;
}

const PlayerSetting& PlayerSettings::speedReadout() {
  static const PlayerSetting s = PlayerSetting::choice(GameConstants::speedReadout, 1, {"OFF", "ON"});
  return s;
}

// find() and applyStored() know only the settings listed here; a new one left out could still be
// read through its accessor but not looked up by key.
const std::vector<const PlayerSetting*>& PlayerSettings::all() {
  static const std::vector<const PlayerSetting*> settings{
      &musicVolume(),     &soundVolume(),     &steeringMode(), &keyboardSensitivity(), &gamepadSensitivity(), &cameraView(),
      &graphicsQuality(), &frameRateTarget(), &fullScreen(),   &ghostCar(),            &parkingSensors(),     &speedReadout()};
  return settings;
}

const PlayerSetting* PlayerSettings::find(std::string_view key) {
  for (const PlayerSetting* s : all()) {
    if (s->key == key) return s;
  }
  return nullptr;
}

// A missing key gives the default silently. A value off the range or the steps, such as 75 for a
// volume that moves in tens, gives the default with a warning; the store keeps the bad value, so
// the warning returns on the next read.
int PlayerSettings::read(const engine::Store& store, const PlayerSetting& setting) {
  if (!store.hasKey(setting.key)) return setting.defaultValue;
  const int stored = store.getInt(setting.key);
  if (setting.isValid(stored)) return stored;
  engine::Log::shared().warning("the stored value " + std::to_string(stored) + " of the setting \"" + setting.key +
                                "\" is not one it can hold; using its default " + std::to_string(setting.defaultValue));
  return setting.defaultValue;
}

// The value is not checked here, so the caller passes one the setting can hold, for instance from
// next() or previous(). Saving right away means each call writes the store.
void PlayerSettings::write(engine::Store& store, const PlayerSetting& setting, int value) {
  store.setInt(setting.key, value);
  store.save();
}

// Settings other than these three fall through with no effect; their values have to be read by
// whatever uses them.
void PlayerSettings::apply(engine::World& world, const PlayerSetting& setting, int value) {
  if (&setting == &musicVolume()) engine::AudioSystem::of(world).setBusVolume(engine::AudioBus::Music, percentOf(value));
  if (&setting == &soundVolume()) engine::AudioSystem::of(world).setBusVolume(engine::AudioBus::Sound, percentOf(value));
  if (&setting == &fullScreen()) world.app().requestFullscreen(value == 1);
}

void PlayerSettings::applyStored(engine::World& world) {
  const engine::Store& store = engine::WorldStore::of(world);
  for (const PlayerSetting* s : all()) apply(world, *s, read(store, *s));
}

// The rate doubles every 2.5 steps above the middle and halves every 2.5 below, so equal steps
// feel like equal changes. Sensitivity 10 is 5 steps up: 1.25 times 2 squared is 5 lock widths a
// second. Sensitivity 1 is 4 steps down and gives about 0.41.
float PlayerSettings::keySteeringPerSecond(int sensitivity) {
  return kMiddleKeySteeringPerSecond *
         std::exp2(static_cast<float>(sensitivity - kMiddleSensitivity) / kKeySensitivityStepsPerDoubling);
}

// The difference is taken the other way round from the key rate, because a smaller exponent
// answers more strongly to a part-way stick. Sensitivity 5 gives 1, a straight line; 1 gives 2, so
// half a stick raised to it is a quarter; 10 gives about 0.42.
float PlayerSettings::stickExponent(int sensitivity) {
  return std::exp2(static_cast<float>(kMiddleSensitivity - sensitivity) / kStickSensitivityStepsPerDoubling);
}
