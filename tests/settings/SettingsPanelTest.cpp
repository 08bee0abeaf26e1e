/*
 * Drives the settings screen through its own buttons and checks where a choice must arrive: the
 * row's text, the store, the engine parts that act on it, and a second run on the same data
 * folder. Fixture tests that need old values write them to the store file first, since start()
 * opens it and applies what it holds; the panel is then opened and its rows pressed by key. Two
 * tables drive the parameterised tests, one starting from an empty store and one from unusable
 * values. The fixture clears the shared log when built, so log counts belong to a single test.
 */
#include <ostream>
#include <set>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/FrameRateTarget.h"
#include "platform/render/GraphicsQuality.h"
#include "tests/settings/SettingsWorld.h"

namespace {

// A row pressed some times: what it then shows and what the store holds.
struct RowCase {
  // Becomes part of the GoogleTest name, so it must be unique in the table and made of letters and
  // digits.
  std::string name;
  // Serves twice: as the setting's key in the store and as the name of its row in the scene, from
  // which press() builds the button's path.
  std::string key;
  // The name of the row's child object to click, "Previous" or "Next".
  const char* button;
  int presses;
  std::string label;
  int stored;
};

// GoogleTest prints a failing parameter with this. It is found by argument type, so it has to stay
// in the same namespace as RowCase.
std::ostream& operator<<(std::ostream& out, const RowCase& c) {
  return out << c.key << " " << c.button << " x" << c.presses << " -> " << c.label;
}

// SettingsWorld is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsRoundTrip : public SettingsWorld, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SettingsRoundTrip, ARowStepsStoresAtOnceAndReadsBackAfterARestart) {
  const RowCase& c = GetParam();
  start();
  panel().open();
  press(c.key, c.button, c.presses);
  EXPECT_EQ(shownValue(c.key), c.label);
  // A new Store on the same path reads the file itself, so a value held only in the running
  // world's store would fail here. The result of find() is dereferenced unchecked, so a row's key
  // must name a known setting.
  EXPECT_EQ(PlayerSettings::read(engine::Store(store().path()), *PlayerSettings::find(c.key)), c.stored)
      << "saved at once, not only in memory";

  // The first world is destroyed before the second opens the folder, so what the row shows next
  // can only come from the file. References to the old panel or store end here; panel() and
  // store() look them up anew.
  restart();
  panel().open();
  EXPECT_EQ(shownValue(c.key), c.label);
  EXPECT_EQ(PlayerSettings::read(store(), *PlayerSettings::find(c.key)), c.stored);
  // The log is not cleared by restart(), so this covers both runs.
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// Rows start from their defaults, as nothing is stored. Numeric rows stop at their ends: sound
// goes from 100 to 0 in ten presses and the last two of the twelve change nothing, and gamepad
// goes from 5 to 1 in four of six. Rows of choices go round: the camera steps back from 0 to 2,
// and steering goes 0, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsRoundTrip,
    ::testing::Values(RowCase{"MusicDownInTens", "musicVolume", "Previous", 3, "70%", 70},
                      RowCase{"MusicStopsAtTheTop", "musicVolume", "Next", 2, "100%", 100},
                      RowCase{"SoundStopsAtSilence", "soundVolume", "Previous", 12, "0%", 0},
                      RowCase{"SteeringWheel", "steeringMode", "Next", 1, "WHEEL", 1},
                      RowCase{"SteeringGoesRound", "steeringMode", "Next", 2, "BUTTONS", 0},
                      RowCase{"KeyboardUp", "keyboardSensitivity", "Next", 3, "8", 8},
                      RowCase{"GamepadStopsAtOne", "gamepadSensitivity", "Previous", 6, "1", 1},
                      RowCase{"CameraBackRoundToTopDown", "cameraView", "Previous", 1, "TOP-DOWN", 2},
                      RowCase{"QualityHigh", "graphicsQuality", "Next", 1, "HIGH", 2},
                      RowCase{"FrameRateTargetDownToThirtyThenOff", "frameRateTarget", "Previous", 2, "OFF", 0},
                      RowCase{"FullScreenOn", "fullScreen", "Next", 1, "ON", 1},
                      RowCase{"GhostOff", "ghostCar", "Previous", 1, "OFF", 0},
                      RowCase{"ParkingSensorsOff", "parkingSensors", "Previous", 1, "OFF", 0},
                      RowCase{"SpeedReadoutOffAndOnAgain", "speedReadout", "Next", 2, "ON", 1}),
    [](const auto& info) { return info.param.name; });

// A stored number the setting cannot hold.
struct CorruptCase {
  std::string name;
  std::string key;
  // Either outside the setting's range or, like 55 for a volume that moves in tens, inside it but
  // on no step.
  int stored;
  std::string defaultLabel;
  // What one Next gives when counted from the default. At 100% a volume stays there; steering
  // moves from BUTTONS to WHEEL.
  std::string labelAfterNext;
};

std::ostream& operator<<(std::ostream& out, const CorruptCase& c) { return out << c.key << " = " << c.stored; }

class CorruptSetting : public SettingsWorld, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSetting, FallsBackToItsDefaultWithAWarningNamingKeyAndValue) {
  const CorruptCase& c = GetParam();
  // Has to come before start(), because the world opens the store file there.
  storeBeforeStart(c.key, c.stored);
  start();
  const PlayerSetting& setting = *PlayerSettings::find(c.key);
  EXPECT_EQ(PlayerSettings::read(store(), setting), setting.defaultValue);
  // A lower bound only, as start() applies stored settings too and the value may be read there as
  // well as by the read above.
  EXPECT_GE(engine::Log::shared().warningCount(), 1u) << "written as a warning";
  EXPECT_TRUE(engine::Log::shared().contains("the stored value " + std::to_string(c.stored) + " of the setting \"" + c.key +
                                             "\" is not one it can hold; using its default " +
                                             std::to_string(setting.defaultValue)));
  EXPECT_EQ(store().getInt(c.key), c.stored) << "the stored value is left for the player's next choice to replace";

  panel().open();
  EXPECT_EQ(shownValue(c.key), c.defaultLabel);
  press(c.key, "Next");
  EXPECT_EQ(shownValue(c.key), c.labelAfterNext) << "a step starts from the default";
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Values, CorruptSetting,
                         ::testing::Values(CorruptCase{"MusicAboveFull", "musicVolume", 150, "100%", "100%"},
                                           CorruptCase{"SoundBelowSilence", "soundVolume", -10, "100%", "100%"},
                                           CorruptCase{"MusicBetweenSteps", "musicVolume", 55, "100%", "100%"},
                                           CorruptCase{"SteeringModeUnknown", "steeringMode", 2, "BUTTONS", "WHEEL"},
                                           CorruptCase{"KeyboardZero", "keyboardSensitivity", 0, "5", "6"},
                                           CorruptCase{"GamepadEleven", "gamepadSensitivity", 11, "5", "6"},
                                           CorruptCase{"CameraNegative", "cameraView", -1, "FOLLOW", "ORBIT"},
                                           CorruptCase{"QualityBeyondHigh", "graphicsQuality", 3, "MEDIUM", "HIGH"},
                                           CorruptCase{"FrameRateTargetUnknown", "frameRateTarget", 5, "60", "OFF"},
                                           CorruptCase{"FullScreenNotAFlag", "fullScreen", 7, "OFF", "ON"},
                                           CorruptCase{"GhostNotAFlag", "ghostCar", 2, "ON", "OFF"},
                                           CorruptCase{"ParkingSensorsNotAFlag", "parkingSensors", -1, "ON", "OFF"}),
                         [](const auto& info) { return info.param.name; });

using SettingsApplied = SettingsWorld;

// Volumes are stored as percentages while a bus takes a fraction: four steps down from 100 give
// 60, heard as 0.6, and one step gives 90, heard as 0.9.
TEST_F(SettingsApplied, VolumesGoToTheirAudioBusesAtOnce) {
  start();
  panel().open();
  press("musicVolume", "Previous", 4);
  press("soundVolume", "Previous", 1);
  const engine::AudioSystem& audio = engine::AudioSystem::of(world());
  EXPECT_FLOAT_EQ(audio.busVolume(engine::AudioBus::Music), 0.6f);
  EXPECT_FLOAT_EQ(audio.busVolume(engine::AudioBus::Sound), 0.9f);
}

TEST_F(SettingsApplied, FullScreenIsAskedOfTheWindowAtOnce) {
  start();
  std::vector<bool> asked;
  // Set after start(), so the list holds only what the two presses ask for and nothing from
  // applying the stored settings.
  world().app().setFullscreenHandler([&](bool on) { asked.push_back(on); });
  panel().open();
  press("fullScreen", "Next");
  press("fullScreen", "Previous");
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  EXPECT_FALSE(world().app().fullscreen());
}

TEST_F(SettingsApplied, TheFullScreenRowShowsAndStepsFromTheWindowsStateWhateverIsStored) {
  start();
  world().app().reportFullscreen(true);  // F11, for this run only
  panel().open();
  EXPECT_EQ(shownValue("fullScreen"), "ON");
  press("fullScreen", "Previous");
  EXPECT_FALSE(world().app().fullscreen());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().getInt("fullScreen", -1), 0);
}

// Reads back through the engine's own functions, not PlayerSettings, so the panel and the renderer
// must agree on both key and number. Next from 60 goes round to Off, and two steps take the camera
// from 0 to 2.
TEST_F(SettingsApplied, QualityFrameRateAndCameraAreStoredWhereTheRendererAndTheCameraReadThem) {
  start();
  panel().open();
  EXPECT_EQ(engine::storedFrameRateTarget(store()), engine::FrameRateTarget::Sixty) << "on when nothing is stored";
  press("graphicsQuality", "Previous");
  press("frameRateTarget", "Next");
  press("cameraView", "Next", 2);
  EXPECT_EQ(engine::storedGraphicsQuality(store()), engine::GraphicsQuality::Low);
  EXPECT_EQ(engine::storedFrameRateTarget(store()), engine::FrameRateTarget::Off);
  EXPECT_EQ(store().getInt("cameraView"), 2);
}

// The panel is never opened here: the values arrive through applyStored() inside start(), so 30 in
// the store becomes 0.3 on the music bus.
TEST_F(SettingsApplied, StoredSettingsTakeEffectWhenTheGameStarts) {
  storeBeforeStart("musicVolume", 30);
  storeBeforeStart("soundVolume", 50);
  storeBeforeStart("fullScreen", 1);
  start();
  const engine::AudioSystem& audio = engine::AudioSystem::of(world());
  EXPECT_FLOAT_EQ(audio.busVolume(engine::AudioBus::Music), 0.3f);
  EXPECT_FLOAT_EQ(audio.busVolume(engine::AudioBus::Sound), 0.5f);
  EXPECT_TRUE(world().app().fullscreen());
}

using SettingsReset = SettingsWorld;

TEST_F(SettingsReset, OnlyAConfirmedResetPutsEverySettingBackAndAppliesIt) {
  start();
  panel().open();
  press("musicVolume", "Previous", 5);
  press("steeringMode", "Next");
  click("Canvas/SettingsPanel/Panel/Card/ResetButton");
  // An ASSERT in the test body ends the test, whereas one that fails inside click() only returns
  // from click().
  ASSERT_TRUE(shown("Canvas/SettingsPanel/Panel/ConfirmPanel"));
  click("Canvas/SettingsPanel/Panel/ConfirmPanel/Card/NoButton");
  EXPECT_FALSE(shown("Canvas/SettingsPanel/Panel/ConfirmPanel"));
  EXPECT_EQ(shownValue("musicVolume"), "50%") << "declined: nothing changes";

  click("Canvas/SettingsPanel/Panel/Card/ResetButton");
  click("Canvas/SettingsPanel/Panel/ConfirmPanel/Card/YesButton");
  EXPECT_FALSE(shown("Canvas/SettingsPanel/Panel/ConfirmPanel"));
  EXPECT_TRUE(panel().isOpen());
  EXPECT_EQ(shownValue("musicVolume"), "100%");
  EXPECT_EQ(shownValue("steeringMode"), "BUTTONS");
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(world()).busVolume(engine::AudioBus::Music), 1.0f);
  // Opened afresh from the file, so the reset must have been saved and not just shown. The loop
  // covers settings the test never touched as well.
  engine::Store saved(store().path());
  for (const PlayerSetting* s : PlayerSettings::all()) {
    EXPECT_EQ(PlayerSettings::read(saved, *s), s->defaultValue) << s->key;
  }
}

// A setting stored under a progress key, or two under one, would overwrite
// the other's value.
TEST(SettingsKeys, EverySettingHasAKeyOfItsOwnBesideTheProgressKeys) {
  // Collects the progress keys first; only the settings added at the end are checked for clashes.
  std::set<std::string> keys{GameConstants::unlockedLevels, GameConstants::rateUs, GameConstants::privacy,
                             GameConstants::isShadowActive, GameConstants::startCheck};
  for (const std::string& car : {GameConstants::car1, GameConstants::car2, GameConstants::car3, GameConstants::car4,
                                 GameConstants::car5, GameConstants::car6})
    keys.insert(car);
  // Stars are kept under one key per level, the prefix followed by the number, for levels 1 to 60.
  for (int level = 1; level <= 60; ++level) keys.insert(GameConstants::levelStars + std::to_string(level));
  // insert() reports false for a key already in the set. As each setting's key stays in it, this
  // catches a clash with a progress key and one between two settings alike.
  for (const PlayerSetting* s : PlayerSettings::all()) EXPECT_TRUE(keys.insert(s->key).second) << s->key;
}

using SettingsBackKey = SettingsWorld;

// One call to back() closes one layer and returns true if it used the key. The closed callback
// belongs to the whole screen: the count stays 0 when the confirmation goes, becomes 1 with the
// panel, and does not rise on a further call.
TEST_F(SettingsBackKey, ClosesTheConfirmationFirstThenTheScreenThenLeavesTheKeyToTheScene) {
  start();
  int closed = 0;
  panel().whenClosed([&] { ++closed; });
  EXPECT_FALSE(panel().back()) << "closed: the scene's own back key acts";
  panel().open();
  click("Canvas/SettingsPanel/Panel/Card/ResetButton");
  EXPECT_TRUE(panel().back());
  EXPECT_FALSE(shown("Canvas/SettingsPanel/Panel/ConfirmPanel"));
  EXPECT_TRUE(panel().isOpen());
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(panel().back());
  EXPECT_FALSE(panel().isOpen());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel().back());
  EXPECT_EQ(closed, 1);
}

TEST_F(SettingsBackKey, ABindingNamingNoSettingIsAnErrorLineAndChangesNothing) {
  start();
  panel().open();
  // Called directly, since press() needs a row with that name in the scene and there is none for
  // "volume".
  panel().next("volume");
  EXPECT_TRUE(engine::Log::shared().contains("SettingsPanel: no setting is stored under 'volume'"));
  // No key at all may exist, so this also shows that starting the game and opening the panel write
  // no setting.
  for (const PlayerSetting* s : PlayerSettings::all()) EXPECT_FALSE(store().hasKey(s->key)) << s->key;
}

}  // namespace
