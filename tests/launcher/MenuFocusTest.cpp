/*
 * Plays the menus by feeding presses into a headless GameSession and reading back what has the
 * focus. A case is a scene and a list of text steps: start() builds the session, step() turns each
 * text into input and frames, and the test then compares the focused object's path, an object on
 * screen and the active scene. A second suite, on the same fixture, reads the laid-out UI items
 * instead, so it sees the ring as drawn and not just the remembered focus.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "runtime/session/GameSession.h"
#include "tests/common/ScratchFolder.h"

// Every front-end screen and the level's panels played with keys or a
// gamepad alone, headless, through the same UI the window uses: presses
// move the focus and press the focused button, and the test sees where the
// focus rests, what is on screen and which scene the presses led to.
namespace engine {
namespace {

// Time passes only in steps of this length, so the results do not depend on how fast the machine
// runs.
constexpr float kFrame = 1.0f / 60.0f;

// One step: "key NAME" or "pad NAME" pressed for a frame and let go,
// "wait SECONDS", or "show PATH" (what the game does when it opens a panel).
struct FocusCase {
  std::string name;
  std::string scene;
  std::vector<std::string> steps;
  std::string focused;  // the focused button's object path; empty: none
  std::string shown;    // an object on screen afterwards; empty: not checked
  std::string sceneAfter;
};
// Names the case in GoogleTest's output, which would otherwise show the struct's raw bytes.
void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class MenuFocusSession : public testing::Test {
 protected:
  MenuFocusSession() {
    Log::shared().clear();
  }
  ~MenuFocusSession() override {
    session_.reset();
  }

  // Makes a new session with its data in the scratch folder. A failed assertion leaves only this
  // function, not the test that called it.
  void start(const std::string& scene) {
    LaunchOptions options;
    options.mode = LaunchOptions::Mode::Headless;
    options.scene = scene;
    options.assetDir = PARKING_SOURCE_DIR "/Assets";
    options.dataDir = (dir_ / "data").string();
    options.adFill = 0.0;  // no ad covers the screens under test
    session_ = std::make_unique<GameSession>();
    std::string error;
    ASSERT_TRUE(session_->start(options, nullptr, error)) << error;
    GameConstants::of(session_->world()).policyPanelOn = true;  // the consent step is done
    // A level opens with its mission message, the level's controls hidden under it.
    run(scene == "GamePlay" ? 6.0f : 0.3f);
  }

  // Advances in whole frames until the summed time reaches `seconds`, so 0.1 s is about six frames
  // and 6 s about 360.
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) session_->frame(kFrame);
  }

  void step(const std::string& text) {
    // Splitting at spaces gives the kind and one name, so a name or path in a step cannot contain
    // a space.
    std::istringstream in(text);
    std::string kind, name;
    in >> kind >> name;
    Input& input = session_->world().input();
    // The second word is a number of seconds here, and stof throws when it is not.
    if (kind == "wait") return run(std::stof(name));
    if (kind == "show") {
      SceneObject* panel = session_->world().find(name);
      ASSERT_NE(panel, nullptr) << name;
      panel->setActive(true);
      // Gives the UI some frames to notice the panel before the next step.
      return run(0.1f);
    }
    ASSERT_TRUE(kind == "key" || kind == "pad") << text;
    // The press has to last through a frame: released at once, it could be gone before the session
    // saw it. A single frame keeps it short, and the frames after the release let the UI settle
    // and make the next step a new press.
    kind == "key" ? input.pressKey(name) : input.pressPadButton(name);
    session_->frame(kFrame);
    kind == "key" ? input.releaseKey(name) : input.releasePadButton(name);
    run(0.1f);
  }

  std::string focusedPath() {
    // An id of 0 means no focus. An id whose component cannot be found also gives an empty path,
    // so both read as none.
    const std::uint64_t id = session_->screenUi().focusedButton();
    Component* button = id ? session_->world().findComponent(id) : nullptr;
    return button ? button->object().path() : "";
  }

  // Declared before the two members below, so it exists when dir_ takes its path and outlives the
  // session, whose data folder lies inside it.
  test_support::ScratchFolder scratch_{"parking-focus"};
  const std::filesystem::path dir_ = scratch_.path();
  std::unique_ptr<GameSession> session_;
};

// TEST_P needs both bases: the first brings the session and its helpers, the second GetParam().
class MenuFocus : public MenuFocusSession, public testing::WithParamInterface<FocusCase> {};

TEST_P(MenuFocus, PressesMoveTheFocusAndPressTheFocusedButton) {
  const FocusCase& c = GetParam();
  start(c.scene);
  for (const std::string& s : c.steps) step(s);
  World& world = session_->world();
  EXPECT_EQ(world.activeSceneName(), c.sceneAfter);
  // Cases that end in another scene give no focus to compare, since the button they pressed
  // belonged to the scene before.
  if (world.activeSceneName() == c.scene) {
    session_->layOutUi();  // the focus as the next frame draws it
    EXPECT_EQ(focusedPath(), c.focused);
    // visible() tells that keys or a gamepad are in use, not that a button has the focus: it has
    // to hold for TheHudTakesNoFocus too, where no button is focused.
    EXPECT_TRUE(session_->screenUi().focus().visible());
  }
  if (!c.shown.empty()) {
    SceneObject* shown = world.find(c.shown);
    ASSERT_NE(shown, nullptr) << c.shown;
    EXPECT_TRUE(shown->activeInHierarchy()) << c.shown;
  }
}

const std::string kLevel = "Canvas/Levels/FirstLevels/Level";

// A first direction press is spent on showing the focus, so LevelGridMovesByRowAndColumn goes from
// level 1 to 2 and then, five to a row, down to 7. LevelGridBottomRowDownToPlay passes 6 and 11
// before it reaches Play. Closing a panel puts the focus back where it was, as from
// LevelLockedPanel to level 2. The waits of 3.2 s let the 3 s delay before some scene changes run
// out; without them the old scene would still be active.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuFocus,
    testing::Values(
        // The first key only shows the focus, on the button the screen names.
        FocusCase{"MainMenuStartsOnPlay", "MainMenu", {"key down"}, "Canvas/PlayButton", "", "MainMenu"},
        FocusCase{"MainMenuArrowsMoveSideways", "MainMenu", {"key down", "key left"}, "Canvas/GarageButton", "",
                  "MainMenu"},
        FocusCase{"MainMenuUpToTheCornerButtons", "MainMenu", {"key down", "key right", "key up"},
                  "Canvas/SoundButton", "", "MainMenu"},
        FocusCase{"MainMenuEnterPressesPlay", "MainMenu", {"key down", "key return"}, "", "", "LevelSelection"},
        FocusCase{"MainMenuBackKeyOpensTheExitPanelWhichTakesTheFocus", "MainMenu", {"key down", "key escape"},
                  "Canvas/ExitPanel/Card/NoButton", "Canvas/ExitPanel", "MainMenu"},
        FocusCase{"ExitPanelNoGivesTheFocusBack", "MainMenu",
                  {"key down", "key left", "key escape", "key space"}, "Canvas/GarageButton", "", "MainMenu"},
        FocusCase{"TheSettingsScreenTakesTheFocus", "MainMenu", {"key down", "key left", "key up", "key return"},
                  "Canvas/SettingsPanel/Panel/Card/musicVolume/Previous", "Canvas/SettingsPanel/Panel", "MainMenu"},
        FocusCase{"ClosingTheSettingsGivesTheFocusBack", "MainMenu",
                  {"key down", "key left", "key up", "key return", "key escape"}, "Canvas/SettingsButton", "",
                  "MainMenu"},
        FocusCase{"TheLevelsSettingsScreenFromThePausePanel", "GamePlay",
                  {"pad b", "pad down", "pad down", "pad down", "pad a", "pad right"},
                  "Canvas/SettingsPanel/Panel/Card/musicVolume/Next", "Canvas/SettingsPanel/Panel", "GamePlay"},
        FocusCase{"TheSettingsLastRowsAreReachedWithKeys", "MainMenu",
                  {"key down", "key left", "key up", "key return", "key down", "key down", "key down", "key down",
                   "key down", "key down", "key down", "key down", "key down", "key down", "key down"},
                  "Canvas/SettingsPanel/Panel/Card/speedReadout/Previous", "Canvas/SettingsPanel/Panel", "MainMenu"},
        FocusCase{"TheSettingsSensorsRowIsReachedWithTheGamepad", "GamePlay",
                  {"pad b", "pad down", "pad down", "pad down", "pad a", "pad right", "pad down", "pad down",
                   "pad down", "pad down", "pad down", "pad down", "pad down", "pad down", "pad down", "pad down"},
                  "Canvas/SettingsPanel/Panel/Card/parkingSensors/Next", "Canvas/SettingsPanel/Panel", "GamePlay"},
        FocusCase{"LevelGridMovesByRowAndColumn", "LevelSelection", {"key down", "key right", "key down"},
                  kLevel + "7", "", "LevelSelection"},
        FocusCase{"LevelGridBottomRowDownToPlay", "LevelSelection",
                  {"key down", "key down", "key down", "key down"}, "Canvas/PlayButton", "", "LevelSelection"},
        FocusCase{"ALockedLevelShowsItsPanelWithTheFocus", "LevelSelection", {"key down", "key right", "key return"},
                  "Canvas/LevelLockedPanel/Card/OkButton", "Canvas/LevelLockedPanel", "LevelSelection"},
        FocusCase{"TheLockedPanelsOkReturnsToTheLevel", "LevelSelection",
                  {"key down", "key right", "key return", "key return"}, kLevel + "2", "", "LevelSelection"},
        FocusCase{"TheRowsEndLeadsToTheNextPage", "LevelSelection",
                  {"pad down", "pad right", "pad right", "pad right", "pad right", "pad right", "pad a"},
                  "Canvas/NextButton", "Canvas/Levels/SecondLevels", "LevelSelection"},
        FocusCase{"AnOpenLevelStartsTheLevel", "LevelSelection", {"pad down", "pad a", "wait 3.2"}, "", "",
                  "GamePlay"},
        FocusCase{"ShowroomStartsOnSelect", "CharacterSelection", {"key down"}, "Canvas/SelectButton", "",
                  "CharacterSelection"},
        FocusCase{"ShowroomNextShowsALockedCar", "CharacterSelection", {"pad down", "pad right", "pad a"},
                  "Canvas/NextButton", "Canvas/UnlockButtons", "CharacterSelection"},
        FocusCase{"ShowroomUnlockDialogTakesTheFocus", "CharacterSelection",
                  {"pad down", "pad right", "pad a", "pad down", "pad a"},
                  "Canvas/ConfirmationPanel/Card/CancelButton", "Canvas/ConfirmationPanel", "CharacterSelection"},
        FocusCase{"ShowroomCancelReturnsToUnlock", "CharacterSelection",
                  {"pad down", "pad right", "pad a", "pad down", "pad a", "pad a"},
                  "Canvas/UnlockButtons/UnlockNow", "", "CharacterSelection"},
        FocusCase{"ChooserArrowButtonsChangeTheCar", "VehicleSelection", {"pad down", "pad right", "pad a"},
                  "Canvas/NextButton", "Stand/SmallCar", "VehicleSelection"},
        FocusCase{"ChooserSelectGoesToTheLevels", "VehicleSelection", {"pad down", "pad a"}, "", "",
                  "LevelSelection"},
        // Driving keys do not wander over the level's controls.
        FocusCase{"TheHudTakesNoFocus", "GamePlay", {"key down", "key up", "key space"}, "", "", "GamePlay"},
        FocusCase{"TheBackKeyPausesWithTheFocusOnResume", "GamePlay", {"pad b", "pad down"},
                  "Canvas/PausePanel/Card/ResumeButton", "Canvas/PausePanel", "GamePlay"},
        FocusCase{"TheLoadingScenesConsentPanelStartsOnAccept", "Loading",
                  {"show ConsentCanvas/PrivacyPanel", "key down"}, "ConsentCanvas/PrivacyPanel/Card/Accept", "",
                  "Loading"},
        FocusCase{"TheFailPanelStartsOnRetry", "GamePlay", {"show Canvas/LevelFailPanel", "pad down"},
                  "Canvas/LevelFailPanel/Card/RetryButton", "", "GamePlay"},
        FocusCase{"SkipsConfirmationGivesTheFocusBackToSkip", "GamePlay",
                  {"show Canvas/LevelFailPanel", "pad down", "pad down", "pad a", "pad down", "pad a"},
                  "Canvas/LevelFailPanel/Card/SkipButton", "Canvas/LevelFailPanel", "GamePlay"},
        FocusCase{"AnUnlockOverTheCompletePanelHandsOverToNext", "GamePlay",
                  {"show Canvas/LevelCompletePanel", "show Canvas/UnlockPanel", "key down", "key return"},
                  "Canvas/LevelCompletePanel/Card/NextButton", "", "GamePlay"},
        FocusCase{"PauseToTheMainMenu", "GamePlay", {"pad b", "pad down", "pad down", "pad down", "pad down", "pad a", "wait 3.2"},
                  "", "", "MainMenu"}),
    [](const testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

// Reads the ring from the items the UI lays out, while focusedPath() asks for the remembered
// focus; the two differ while the ring is hidden.
class FocusRing : public MenuFocusSession {
 protected:
  // The label of the button drawn with the ring; empty when none is.
  std::string ringedLabel() {
    for (const UiItem& item : session_->layOutUi()) {
      // An item can be of several kinds; get_if gives null for those that are not buttons, and
      // they are passed over.
      if (const auto* b = std::get_if<UiButton>(&item); b && b->focused) return b->label;
    }
    return "";
  }
};

TEST_F(FocusRing, ShowsOnceKeysAreUsedAndHidesWhenTheMouseMoves) {
  start("MainMenu");
  EXPECT_EQ(ringedLabel(), "") << "hidden until a key is used";
  step("key right");
  EXPECT_EQ(ringedLabel(), "PLAY") << "the first key only shows where the focus is";
  // Now that the ring shows, the same key moves it one button on.
  step("key right");
  EXPECT_EQ(ringedLabel(), "QUICK PICK");
  // A new pointer position, followed by a few frames, is enough to hide the ring.
  session_->world().input().setPointer({300, 300}, false);
  run(0.1f);
  EXPECT_EQ(ringedLabel(), "");
  EXPECT_EQ(focusedPath(), "Canvas/QuickPickButton") << "the focus is kept while hidden";
  step("pad left");
  EXPECT_EQ(ringedLabel(), "QUICK PICK") << "shown again where it was, not moved";
  // The kept focus is also what gets pressed: this starts the quick pick, which covers the menu
  // with LoadingPanel.
  step("pad a");
  // Only about 0.1 s has passed since the press, so the old scene is still active.
  EXPECT_EQ(session_->world().activeSceneName(), "MainMenu") << "the chooser waits 3 s";
  EXPECT_TRUE(session_->world().find("Canvas/LoadingPanel")->activeInHierarchy());
  EXPECT_EQ(ringedLabel(), "") << "nothing to focus behind the loading panel";
}

}  // namespace
}  // namespace engine
