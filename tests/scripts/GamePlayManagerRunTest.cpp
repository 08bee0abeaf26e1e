/*
 * Drives GamePlayManager through a level run: the reset at its start, its end by completion or
 * failure, and the replays, pauses, panels and skips around it. A test first seeds the store and
 * GameConstants, then calls startGamePlay(), since the start reads the level and resets part of
 * that state. Calls go to gpm() directly, or by name through callMethod where a table supplies the
 * method. Effects that wait for a later frame or a delay need frames() or seconds() before they
 * are checked. A scene reload replaces the controller, so gpm() is asked for again afterwards,
 * while GameConstants and the store carry over.
 */
#include <gmock/gmock.h>

#include "GamePlayFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace gameplay_test {
namespace {

// Shortcuts to the scene objects that the controller acts on. The parameterised suites below
// derive from this class to share them. The lookups are dereferenced unchecked, so the scene must
// be up before they are used.
class GamePlayManagerRun : public GamePlayFixture {
 protected:
  engine::VehicleController& vehicle() { return *object("Player").getComponent<engine::VehicleController>(); }
  bool listenerOn() { return object("Listener").getComponent<engine::AudioListener>()->enabled(); }
  // A running total, so tests compare it with a value taken just before the call.
  int clicks() { return object("Sounds/Click").getComponent<engine::AudioSource>()->playCount(); }
};

// Each flag and counter is first given a value that differs from its reset value, so a reset that
// goes missing shows up as a failure.
TEST_F(GamePlayManagerRun, StartResetsTheLevelRunAndReportsIt) {
  GameConstants::of(world()).activeLevel = 4;
  GameConstants::of(world()).isLevelComplete = true;
  GameConstants::of(world()).isLevelFail = true;
  GameConstants::of(world()).firstObjectiveCleared = true;
  GameConstants::of(world()).secondObjectiveCleared = true;
  GameConstants::of(world()).thirdObjectiveCleared = true;
  GameConstants::of(world()).isAlert = true;
  GameConstants::of(world()).lastEnemyCheck = true;
  GameConstants::of(world()).enemyDeadCount = 3;
  GameConstants::of(world()).hitCount = 2;
  GameConstants::of(world()).isHeliInAir = true;
  GameConstants::of(world()).rateUsCount = 1;
  GameConstants::of(world()).pauseCheck = true;
  // Time stands still here, as a pause leaves it; the start has to set the scale back to 1 or the
  // level would not move.
  world().setTimeScale(0.0f);

  startGamePlay();

  EXPECT_FALSE(GameConstants::of(world()).isLevelComplete);
  EXPECT_FALSE(GameConstants::of(world()).isLevelFail);
  EXPECT_FALSE(GameConstants::of(world()).firstObjectiveCleared);
  EXPECT_FALSE(GameConstants::of(world()).secondObjectiveCleared);
  EXPECT_FALSE(GameConstants::of(world()).thirdObjectiveCleared);
  EXPECT_FALSE(GameConstants::of(world()).isAlert);
  EXPECT_FALSE(GameConstants::of(world()).lastEnemyCheck);
  EXPECT_EQ(GameConstants::of(world()).enemyDeadCount, 0);
  EXPECT_EQ(GameConstants::of(world()).hitCount, 0);
  // Values of the app's run and the helicopter flag are not the level's.
  EXPECT_TRUE(GameConstants::of(world()).isHeliInAir);
  // The count has to outlive a level start: the rate panel is offered at the second completion,
  // and a reset at each start would keep the count from getting there.
  EXPECT_EQ(GameConstants::of(world()).rateUsCount, 1);
  EXPECT_TRUE(GameConstants::of(world()).pauseCheck);
  // The time scale is restored although pauseCheck stays set, so the two are separate state and
  // one cannot be read from the other.
  EXPECT_EQ(world().timeScale(), 1.0f);
  EXPECT_EQ(logged("GPM activeLevel: 4"), 1u);
}

// The music object comes from outside the GamePlay scene, so the start has to find it by its tag.
// It is created before startGamePlay() for that reason.
TEST_F(GamePlayManagerRun, MusicThatSurvivedTheMenusPlaysQuieter) {
  auto& music = world().createObject("Music");
  music.setTag("Music");
  auto& source = music.addComponent<engine::AudioSource>();
  // Keeps the object, and with it the source reference used below, alive across scene loads.
  world().dontDestroyOnLoad(music);
  startGamePlay();
  // 0.3 has no exact binary form, so the comparison allows for rounding.
  EXPECT_FLOAT_EQ(source.volume, 0.3f);
}

struct NextButtonCase {
  int level;
  bool shown;
};

// googletest finds this overload by argument type and prints its text for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const NextButtonCase& c, std::ostream* out) {
  *out << "level " << c.level << (c.shown ? ", shown" : ", hidden");
}

class NextButtonByLevel : public GamePlayManagerRun, public ::testing::WithParamInterface<NextButtonCase> {};

// Levels 29 and 31 sit on both sides of the one exception, so a rule such as "30 and above" would
// fail at 31.
TEST_P(NextButtonByLevel, OnlyLevel30HidesIt) {
  GameConstants::of(world()).activeLevel = GetParam().level;
  startGamePlay();
  EXPECT_EQ(active("Canvas/CompletePanel/NextButton"), GetParam().shown);
}

// The generated names, such as Level29, have to be unique and made of letters, digits or
// underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(Levels, NextButtonByLevel,
                         ::testing::Values(NextButtonCase{29, true}, NextButtonCase{30, false},
                                           NextButtonCase{31, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Which end a sequence of calls leaves the level run in.
struct EndCase {
  // Becomes part of the test's name, so it must be a unique identifier without spaces.
  const char* name;
  // Method names of GamePlayManager, called in this order by callMethod.
  std::vector<std::string> calls;
  // The result that the first call decides: true when the sequence opens with LevelComplete.
  bool completed;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class FirstEndWins : public GamePlayManagerRun, public ::testing::WithParamInterface<EndCase> {};

// The first end of a run settles it. For CompleteThenOver, the log holds one "Level Complete" and
// no "Game Over", the complete panel shows, and the level moves from 1 to 2; the GameOver that
// follows adds nothing.
TEST_P(FirstEndWins, LaterEndsChangeNothing) {
  store().setInt(GameConstants::unlockedLevels, 1);
  store().save();
  startGamePlay();
  // The assertion stops the test if a name is not found; otherwise a misspelt method would pass
  // for a call that changed nothing.
  for (const std::string& call : GetParam().calls) ASSERT_TRUE(world().callMethod(gpm(), call));
  // Gives deferred work a chance to run, so that a late effect of the second call would be seen
  // too.
  frames(2);

  const bool completed = GetParam().completed;
  EXPECT_EQ(logged("Level Complete"), completed ? 1u : 0u);
  EXPECT_EQ(logged("Game Over"), completed ? 0u : 1u);
  EXPECT_EQ(active("Canvas/CompletePanel"), completed);
  EXPECT_EQ(active("Canvas/FailPanel"), !completed);
  // A second completion that got through would move the level on to 3, so CompleteTwice must still
  // give 2.
  EXPECT_EQ(GameConstants::of(world()).activeLevel, completed ? 2 : 1);
  EXPECT_EQ(savedInt(GameConstants::unlockedLevels), completed ? 2 : 1);
  // The engine was toggled once: a second toggle would have started it again.
  EXPECT_EQ(vehicle().engineState(), engine::EngineState::Off);
  // Either end silences the scene and sets adCheck, whichever of the two came first.
  EXPECT_FALSE(listenerOn());
  EXPECT_TRUE(gpm().adCheck);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FirstEndWins,
    ::testing::Values(EndCase{"CompleteThenOver", {"LevelComplete", "GameOver"}, true},
                      EndCase{"OverThenComplete", {"GameOver", "LevelComplete"}, false},
                      EndCase{"CompleteTwice", {"LevelComplete", "LevelComplete"}, true},
                      EndCase{"OverTwice", {"GameOver", "GameOver"}, false},
                      EndCase{"CompleteThenOverThenComplete", {"LevelComplete", "GameOver", "LevelComplete"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The store has no unlockedLevels key here, unlike in the suite above, which writes 1 first.
// Completing level 1 must still save 2.
TEST_F(GamePlayManagerRun, CompletingLevel1OnAFreshStore) {
  startGamePlay();
  gpm().LevelComplete();

  // Read straight after the call with no frame stepped: the progress is saved inside
  // LevelComplete().
  EXPECT_EQ(savedInt(GameConstants::unlockedLevels), 2);
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 2);
  EXPECT_TRUE(GameConstants::of(world()).isLevelComplete);
  // Logged when progress is raised, with the new value; one line means it was raised once.
  EXPECT_EQ(logged("temp: 2"), 1u);
  // The first completion of the run only counts towards the rate panel.
  EXPECT_EQ(GameConstants::of(world()).rateUsCount, 1);
  // The count went from 0 to 1, one short of the offer. Level 1 unlocks no vehicle either, so both
  // unlock panels stay hidden.
  EXPECT_FALSE(active("Canvas/RatePanel"));
  EXPECT_FALSE(active("Canvas/UnlockPanel"));
  EXPECT_FALSE(active("Canvas/UnlockPanel2"));
  // The scene runs on behind the panel.
  EXPECT_EQ(world().timeScale(), 1.0f);
}

// Level 5 is chosen because completing it would unlock car2 and raise progress to 6; a failure
// must do neither, and must not count towards the rate panel.
TEST_F(GamePlayManagerRun, GameOverKeepsProgressAndTheLevel) {
  store().setInt(GameConstants::unlockedLevels, 5);
  GameConstants::of(world()).activeLevel = 5;
  startGamePlay();
  gpm().GameOver();
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 5);
  EXPECT_FALSE(GameConstants::of(world()).isLevelComplete);
  EXPECT_EQ(store().getInt(GameConstants::unlockedLevels), 5);
  EXPECT_FALSE(store().hasKey(GameConstants::car2));
  EXPECT_EQ(GameConstants::of(world()).rateUsCount, 0);
}

// The end of a run toggles the engine rather than switching it off. An engine that is already off
// therefore comes out as Starting, which is why FirstEndWins insists on a single toggle.
TEST_F(GamePlayManagerRun, AnEngineThatWasOffIsStartedByTheEnd) {
  startGamePlay();
  vehicle().toggleEngine();
  ASSERT_EQ(vehicle().engineState(), engine::EngineState::Off);
  gpm().GameOver();
  EXPECT_EQ(vehicle().engineState(), engine::EngineState::Starting);
}

// Replaying after a completion and after a failure, by the two replay buttons.
struct ReplayCase {
  const char* name;
  // Chooses how the run ends before the replay: LevelComplete() when true, GameOver() when false.
  bool completeFirst;
  // The controller method behind the button, called by name.
  const char* button;
  // The level that is active once the scene has reloaded.
  int levelPlayed;
};

void PrintTo(const ReplayCase& c, std::ostream* out) { *out << c.name; }

class Replay : public GamePlayManagerRun, public ::testing::WithParamInterface<ReplayCase> {};

// Level 8 is played in each case. Completion has already moved activeLevel to 9, so restartGame
// must step back to 8, while restartGameWithAd and gotoLevelSelection play 9. After a failure the
// level is still 8, and both restarts play it again.
TEST_P(Replay, ReloadsTheSceneWithTheRightLevel) {
  store().setInt(GameConstants::unlockedLevels, 8);
  store().save();
  GameConstants::of(world()).activeLevel = 8;
  startGamePlay();
  if (GetParam().completeFirst)
    gpm().LevelComplete();
  else
    gpm().GameOver();
  // Kept for comparing addresses only; the reload destroys this controller, so the pointer must
  // not be dereferenced afterwards.
  const GamePlayManager* before = &gpm();

  ASSERT_TRUE(world().callMethod(gpm(), GetParam().button));
  // The reload is not done within the call; the frames let the new scene load and start.
  frames(2);

  EXPECT_NE(&gpm(), before) << "the scene was reloaded";
  // The end of the run had set adCheck on the old controller; the new one begins with it clear.
  EXPECT_FALSE(gpm().adCheck);
  EXPECT_EQ(GameConstants::of(world()).activeLevel, GetParam().levelPlayed);
  EXPECT_TRUE(levelActive(GetParam().levelPlayed));
  // Going back to level 8 does not take back the 9 that the completion saved.
  EXPECT_EQ(savedInt(GameConstants::unlockedLevels), GetParam().completeFirst ? 9 : 8) << "progress stays raised";
  EXPECT_FALSE(GameConstants::of(world()).isLevelComplete);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Replay,
                         ::testing::Values(ReplayCase{"RestartAfterCompletion", true, "restartGame", 8},
                                           ReplayCase{"RestartWithAdAfterCompletion", true, "restartGameWithAd", 9},
                                           ReplayCase{"RestartAfterFailure", false, "restartGame", 8},
                                           ReplayCase{"RestartWithAdAfterFailure", false, "restartGameWithAd", 8},
                                           ReplayCase{"NextLevelAfterCompletion", true, "gotoLevelSelection", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pausing leaves the time scale at 0, and that value belongs to the world, not the scene. The
// replay has to bring it back to 1 or the reloaded level would stand still.
TEST_F(GamePlayManagerRun, ReplayingFromThePausePanelRunsTheGameAgain) {
  startGamePlay();
  gpm().pauseGame();
  gpm().restartGame();
  frames(2);
  EXPECT_EQ(world().timeScale(), 1.0f);
  EXPECT_TRUE(levelActive(1));
}

TEST_F(GamePlayManagerRun, PauseStopsTimeAndSilencesTheScene) {
  startGamePlay();
  // Taken after the start, so that only the click of the pause itself is counted.
  const int before = clicks();
  gpm().pauseGame();
  EXPECT_TRUE(GameConstants::of(world()).pauseCheck);
  EXPECT_FALSE(listenerOn());
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(world().timeScale(), 0.0f);
  EXPECT_TRUE(active("Canvas/PausePanel"));
}

// Time, sound and the panel come back at once, but pauseCheck stays set for a short delay. The two
// steps below bracket its end: still set after 0.36 s, clear after 0.42 s.
TEST_F(GamePlayManagerRun, ResumeClearsThePauseFlagOnlyAfterItSettles) {
  startGamePlay();
  gpm().pauseGame();
  // Two seconds is far longer than the delay, so a delay already running during the pause would
  // have cleared the flag before the check after resumeGame().
  seconds(2.0f);  // held: nothing runs on scaled time
  gpm().resumeGame();
  EXPECT_EQ(world().timeScale(), 1.0f);
  EXPECT_TRUE(listenerOn());
  EXPECT_FALSE(active("Canvas/PausePanel"));
  EXPECT_TRUE(GameConstants::of(world()).pauseCheck);
  seconds(0.36f);
  EXPECT_TRUE(GameConstants::of(world()).pauseCheck);
  seconds(0.06f);
  EXPECT_FALSE(GameConstants::of(world()).pauseCheck);
}

// The wait for the main menu needs running time, so toMainMenu() sets the scale back to 1 first.
// The checks at 2.9 s and 3.1 s bracket the three seconds.
TEST_F(GamePlayManagerRun, LeavingFromThePausePanelStillTakesThreeSeconds) {
  startGamePlay();
  gpm().pauseGame();
  gpm().toMainMenu();
  EXPECT_EQ(world().timeScale(), 1.0f);
  EXPECT_TRUE(active("Canvas/LoadingPanel"));
  seconds(2.9f);
  EXPECT_EQ(world().activeSceneName(), "GamePlay");
  seconds(0.2f);
  EXPECT_EQ(world().activeSceneName(), "MainMenu");
  // An object of the menu scene itself, which shows that its content was loaded and not just its
  // name recorded.
  EXPECT_NE(world().find("MenuMarker"), nullptr);
}

TEST_F(GamePlayManagerRun, BothMainMenuButtonsLeaveTheSameWay) {
  startGamePlay();
  gpm().toMainMenuWithAd();
  seconds(3.1f);
  EXPECT_EQ(world().activeSceneName(), "MainMenu");
}

// Drive and race show together in forward gear, reverse and brake in reverse gear. toggleReverse()
// changes the gear, and the buttons are swapped in the frame after it, so a test must step once
// before it looks at them.
TEST_F(GamePlayManagerRun, TheReverseSetFollowsOnTheNextFrame) {
  startGamePlay();
  EXPECT_TRUE(active("Canvas/DriveButton"));
  EXPECT_TRUE(active("Canvas/RaceButton"));
  EXPECT_FALSE(active("Canvas/ReverseButton"));
  EXPECT_FALSE(active("Canvas/BrakeButton"));

  gpm().toggleReverse();
  EXPECT_TRUE(active("Canvas/DriveButton")) << "not before the next frame";
  frames(1);
  EXPECT_FALSE(active("Canvas/DriveButton"));
  EXPECT_FALSE(active("Canvas/RaceButton"));
  EXPECT_TRUE(active("Canvas/ReverseButton"));
  EXPECT_TRUE(active("Canvas/BrakeButton"));
}

// The image shows the mode that is not in use: the wheel while steering by buttons, the arrow
// while steering by wheel. Two presses lead back to the start.
TEST_F(GamePlayManagerRun, EveryLevelStartsOnSteerButtonsAndEachPressAlternates) {
  startGamePlay();
  auto& image = *object("Canvas/ChangeControls").getComponent<engine::Image>();
  EXPECT_FALSE(vehicle().steeringWheelMode());
  EXPECT_EQ(image.sprite.name, "steering_wheel") << "the image shows what a press selects";

  gpm().changeControls();
  EXPECT_TRUE(vehicle().steeringWheelMode());
  EXPECT_EQ(image.sprite.name, "arrow");

  gpm().changeControls();
  EXPECT_FALSE(vehicle().steeringWheelMode());
  EXPECT_EQ(image.sprite.name, "steering_wheel");
}

TEST_F(GamePlayManagerRun, RateUsOpensTheStorePageAndNeverOffersThePanelAgain) {
  startGamePlay();
  // One completion already counted, so the next toggleRatePanel(true) makes it two and shows the
  // panel that RateUs() then closes.
  GameConstants::of(world()).rateUsCount = 1;
  gpm().toggleRatePanel(true);
  ASSERT_TRUE(active("Canvas/RatePanel"));

  gpm().RateUs();
  EXPECT_FALSE(active("Canvas/RatePanel"));
  // This saved 1 is what holds back later offers; RatePanelCounter covers that side.
  EXPECT_EQ(savedInt("rateUs"), 1);
  EXPECT_THAT(world().app().openedUrls(), ::testing::ElementsAre(GameConstants::rateUsLink));
  EXPECT_THAT(GameConstants::rateUsLink, ::testing::EndsWith("?id=com.orvel.brakkan"));
}

// The rate panel's counter: each completion counts, every second one offers
// the panel unless the player has rated.
struct RateCase {
  const char* name;
  // The counter's value just before the panel is asked for.
  int countBefore;
  bool rated;
  bool panelShown;
  int countAfter;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class RatePanelCounter : public GamePlayManagerRun, public ::testing::WithParamInterface<RateCase> {};

// toggleRatePanel(true) adds one, then acts when the count is exactly 2: it resets it to 0 and
// shows the panel unless the player has rated. From 1 the count reaches 2 and goes back to 0; from
// 2 it reaches 3, so nothing is shown and it stays at 3.
TEST_P(RatePanelCounter, OffersThePanelAtEverySecondCompletion) {
  if (GetParam().rated) store().setInt(GameConstants::rateUs, 1);
  startGamePlay();
  GameConstants::of(world()).rateUsCount = GetParam().countBefore;
  gpm().toggleRatePanel(true);
  EXPECT_EQ(active("Canvas/RatePanel"), GetParam().panelShown);
  EXPECT_EQ(GameConstants::of(world()).rateUsCount, GetParam().countAfter);
}

INSTANTIATE_TEST_SUITE_P(Counts, RatePanelCounter,
                         ::testing::Values(RateCase{"FirstCompletion", 0, false, false, 1},
                                           RateCase{"SecondCompletion", 1, false, true, 0},
                                           RateCase{"SecondCompletionAfterRating", 1, true, false, 0},
                                           RateCase{"CountRunsOnPastTwo", 2, false, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that the counter survives the reload between two levels: 0 becomes 1 at level 1, and 1
// becomes 2 at level 2, where the panel appears.
TEST_F(GamePlayManagerRun, TheSecondCompletionOfTheRunOffersTheRatePanel) {
  // With 3 already unlocked, neither level 1 nor level 2 raises progress.
  store().setInt(GameConstants::unlockedLevels, 3);
  startGamePlay();
  gpm().LevelComplete();
  EXPECT_FALSE(active("Canvas/RatePanel"));
  // Reloads the scene with level 2, so the second LevelComplete() reaches a new controller that
  // has not ended its run yet.
  gpm().gotoLevelSelection();
  frames(2);
  gpm().LevelComplete();
  EXPECT_TRUE(active("Canvas/RatePanel"));
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 3);
}

// Showing the panel resets the count from 1 to 0. Hiding it must not count as another completion,
// which would leave 1.
TEST_F(GamePlayManagerRun, HidingTheRatePanelLeavesTheCounter) {
  startGamePlay();
  GameConstants::of(world()).rateUsCount = 1;
  gpm().toggleRatePanel(true);
  gpm().toggleRatePanel(false);
  EXPECT_FALSE(active("Canvas/RatePanel"));
  EXPECT_EQ(GameConstants::of(world()).rateUsCount, 0);
}

// Panel switches: which panels each call leaves showing.
struct PanelCase {
  const char* name;
  // Looked up by name, so the spelling has to match the controller's method exactly, as in
  // toggleComplatePanel.
  const char* method;
  bool val;
  // Paths that must be active after the call; hidden lists those that must not be. A panel named
  // in neither list goes unchecked.
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class PanelSwitches : public GamePlayManagerRun, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelSwitches, ShowAndHide) {
  startGamePlay();
  ASSERT_TRUE(world().callMethod(gpm(), GetParam().method, GetParam().val));
  for (const std::string& path : GetParam().shown) EXPECT_TRUE(active(path)) << path;
  for (const std::string& path : GetParam().hidden) EXPECT_FALSE(active(path)) << path;
}

// The confirm and fail panels trade places: true shows the first and hides the second, false does
// the reverse. The other methods switch their own panel.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelSwitches,
    ::testing::Values(
        PanelCase{"ConfirmOn", "toggleConfirmPanel", true, {"Canvas/ConfirmPanel"}, {"Canvas/FailPanel"}},
        PanelCase{"ConfirmOff", "toggleConfirmPanel", false, {"Canvas/FailPanel"}, {"Canvas/ConfirmPanel"}},
        PanelCase{"CompleteOn", "toggleComplatePanel", true, {"Canvas/CompletePanel"}, {}},
        PanelCase{"CompleteOff", "toggleComplatePanel", false, {}, {"Canvas/CompletePanel"}},
        PanelCase{"UnlockOn", "toggleUnlockPanel", true, {"Canvas/UnlockPanel"}, {"Canvas/UnlockPanel2"}},
        PanelCase{"Unlock2On", "toggleUnlockPanel2", true, {"Canvas/UnlockPanel2"}, {"Canvas/UnlockPanel"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Time is stopped by hand here, so the scale of 1 can come only from hiding the panel.
TEST_F(GamePlayManagerRun, HidingTheCompletePanelRestartsTime) {
  startGamePlay();
  world().setTimeScale(0.0f);
  gpm().toggleComplatePanel(false);
  EXPECT_EQ(world().timeScale(), 1.0f);
}

// The reward gives what completing level 5 would give: car2 and progress of 6. It does so without
// counting as a completion, so "Level Complete" is not logged and isLevelComplete stays false.
TEST_F(GamePlayManagerRun, ARewardedSkipCountsTheLevelAsPassedAndLoadsTheNext) {
  store().setInt(GameConstants::unlockedLevels, 5);
  GameConstants::of(world()).activeLevel = 5;
  startGamePlay();
  gpm().GameOver();
  gpm().testReward();
  frames(2);
  EXPECT_EQ(savedInt("car2"), 1);
  EXPECT_EQ(savedInt(GameConstants::unlockedLevels), 6);
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 6);
  EXPECT_TRUE(levelActive(6));
  EXPECT_EQ(logged("Level Complete"), 0u);
  EXPECT_FALSE(GameConstants::of(world()).isLevelComplete);
}

// No frame is stepped after the call: the click, the message and the refusal all happen within
// ShowRewardedAd(). The level stays at 1 and the fail panel stays up, so the player can still
// choose another button.
TEST_F(GamePlayManagerRun, WithoutAnAdvertisingServiceTheSkipFailsAtOnce) {
  startGamePlay();
  gpm().GameOver();
  const int before = clicks();
  gpm().ShowRewardedAd();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(object("Canvas/RewardText").getComponent<engine::Text>()->text, "No Reward At the Moment or No Internet!");
  EXPECT_EQ(GameConstants::of(world()).activeLevel, 1);
  EXPECT_TRUE(active("Canvas/FailPanel"));
}

TEST_F(GamePlayManagerRun, TheBackKeyPausesARunningLevelAndResumesItButLeavesAnEndedRunAlone) {
  startGamePlay();
  // Press and release each get a frame of their own, so that the next tap arrives as a new key
  // press and not as a key still held.
  auto tapBack = [&] {
    world().input().pressKey("escape");
    frames(1);
    world().input().releaseKey("escape");
    frames(1);
  };
  tapBack();
  EXPECT_EQ(world().timeScale(), 0.0f);
  EXPECT_TRUE(gpm().pausePanel->activeSelf());
  tapBack();
  EXPECT_EQ(world().timeScale(), 1.0f);
  EXPECT_FALSE(gpm().pausePanel->activeSelf());

  gpm().GameOver();
  // Longer than the roughly 0.4 s that pauseCheck stays set after the resume above, so the key is
  // ignored because the run has ended and not because of that flag.
  seconds(1.0f);
  tapBack();
  EXPECT_FALSE(gpm().pausePanel->activeSelf()) << "the fail panel's buttons lead on, not the back key";
}

TEST_F(GamePlayManagerRun, TheBackKeyDoesNotPauseWhileTheLevelsScreenIsHidden) {
  startGamePlay();
  gpm().mainCanvas->setActive(false);  // a mission message or a cut-scene is on
  // Both the time scale and the panel are checked below, since a pause changes the two together.
  world().input().pressKey("escape");
  frames(1);
  world().input().releaseKey("escape");
  frames(1);
  EXPECT_EQ(world().timeScale(), 1.0f);
  EXPECT_FALSE(gpm().pausePanel->activeSelf());
}

}  // namespace
}  // namespace gameplay_test
