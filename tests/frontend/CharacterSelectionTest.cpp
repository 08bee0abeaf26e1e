/*
 * Plays the showroom scene by pressing its buttons and reads back which model is drawn, which
 * panels are open and what the store holds. Most tests go through the fixture: put any ad service
 * and stored keys in place, open the scene, step to a vehicle, act, then check. Vehicle n is tied
 * to the store key numbered one lower, so vehicle 5 is unlocked by car4, and vehicle 1 needs no
 * key. The last test does without the shipped scene and wires a controller to eight bare objects
 * in a world of its own.
 */
#include <string>
#include <vector>

#include "Assets/Scripts/frontend/CharacterSelection.h"
#include "platform/log/Log.h"
#include "tests/frontend/FrontendFixture.h"

using engine::AdFormat;

class CharacterSelectionTest : public FrontendFixture {
 protected:
  static constexpr const char* kModels[] = {"Saloon", "Hatchback", "Estate", "Suv", "Pickup", "Van", "Sports"};

  // The vehicles on the stand that are drawn, by number.
  std::vector<int> vehiclesShown() {
    // Collected as a list so that two models drawn together, or none at all, fail the comparison
    // instead of passing as the first match.
    std::vector<int> out;
    for (int n = 1; n <= 7; ++n) {
      if (shown(std::string("Stand/") + kModels[n - 1])) out.push_back(n);
    }
    return out;
  }
  // Locked: the unlock buttons instead of the select button, and the lock
  // image unless a panel is open over it.
  bool lockedDisplay() {
    // Checks as well as reports: exactly one of the two button groups may be on screen. The
    // expectations are non-fatal, so the caller still gets an answer after a failure.
    const bool unlock = shown("Canvas/UnlockButtons"), select = shown("Canvas/SelectButton");
    EXPECT_NE(unlock, select);
    if (!panelOpen()) {
      EXPECT_EQ(shown("Canvas/LockImage"), unlock);
    }
    return unlock;
  }
  bool panelOpen() {
    return shown("Canvas/ConfirmationPanel") || shown("Canvas/CompletionPanel") || shown("Canvas/CompletionPanel2");
  }
  // Counts from vehicle 1, so call it right after opening the scene: n = 5 presses Next four
  // times, n = 1 presses nothing.
  void showVehicle(int n) {
    for (int i = 1; i < n; ++i) click("Canvas/NextButton");
  }
  CharacterSelection& controller() { return *at("ShowroomController").getComponent<CharacterSelection>(); }
};

TEST_F(CharacterSelectionTest, EveryVisitOpensOnVehicleOneWithOneClick) {
  // Set before opening, to show that an earlier choice of vehicle 4 does not decide where the
  // showroom starts.
  GameConstants::of(world()).activeCharacter = 4;
  open("CharacterSelection");
  EXPECT_EQ(vehiclesShown(), std::vector<int>{1});
  EXPECT_FALSE(lockedDisplay());
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(GameConstants::of(world()).activeScene, 3);
}

struct LockCase {
  const char* name;
  // The value put under car3, the key of vehicle 4; a negative number leaves the key unwritten,
  // which keeps "absent" apart from a stored 0.
  int storedUnderCar3;
  bool vehicle4Locked;
  // GoogleTest finds this by argument lookup and prints the case's name in failure messages
  // instead of its raw bytes.
  friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }
};

class ShowroomLocks : public CharacterSelectionTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ShowroomLocks, AVehicleIsUnlockedOnlyWhenItsKeyHoldsExactlyOne) {
  if (GetParam().storedUnderCar3 >= 0) store().setInt(GameConstants::car3, GetParam().storedUnderCar3);
  open("CharacterSelection");
  // The other vehicles have no key stored, so they must stay locked whatever car3 holds; this
  // catches a lock read from the wrong key.
  for (int n = 2; n <= 7; ++n) {
    click("Canvas/NextButton");
    ASSERT_EQ(vehiclesShown(), std::vector<int>{n});
    EXPECT_EQ(lockedDisplay(), n == 4 ? GetParam().vehicle4Locked : true) << "vehicle " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Car3, ShowroomLocks,
                         ::testing::Values(LockCase{"Absent", -1, true}, LockCase{"Zero", 0, true},
                                           LockCase{"One", 1, false}, LockCase{"Two", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ring holds every vehicle the game knows (the command line's --vehicle bound too).
TEST_F(CharacterSelectionTest, NextAndPreviousGoRoundTheSevenVehicles) {
  open("CharacterSelection");
  click("Canvas/PrevButton");
  EXPECT_EQ(vehiclesShown(), std::vector<int>{GameConstants::kVehicleCount});
  click("Canvas/NextButton");
  EXPECT_EQ(vehiclesShown(), std::vector<int>{1});
}

struct HintCase {
  int vehicle;
  const char* panel;    // the panel that opens; empty: none
  const char* message;  // the text of CompletionPanel2
  friend void PrintTo(const HintCase& c, std::ostream* out) { *out << "vehicle " << c.vehicle; }
};

class UnlockHints : public CharacterSelectionTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(UnlockHints, HowToUnlockNamesTheLevelTheVehicleNeeds) {
  open("CharacterSelection");
  showVehicle(GetParam().vehicle);
  // Called on the controller directly because vehicle 1 is unlocked and shows no unlock buttons to
  // press, yet goes through the same steps.
  controller().unlockCharacter();
  const std::string panel = GetParam().panel;
  EXPECT_EQ(shown("Canvas/CompletionPanel"), panel == "CompletionPanel");
  EXPECT_EQ(shown("Canvas/CompletionPanel2"), panel == "CompletionPanel2");
  if (panel == "CompletionPanel2") {
    EXPECT_EQ(textOf("Canvas/CompletionPanel2/Card/Text"), GetParam().message);
  }
  // Vehicle 1 opens no panel, so there is no OK button to press and no lock image to come back.
  if (panel.empty()) return;
  EXPECT_FALSE(shown("Canvas/LockImage")) << "hidden while a panel is open";
  click("Canvas/" + panel + "/Card/OkButton");
  EXPECT_FALSE(shown("Canvas/" + panel));
  EXPECT_TRUE(shown("Canvas/LockImage"));
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, UnlockHints,
    ::testing::Values(HintCase{1, "", ""}, HintCase{2, "CompletionPanel2", "Complete Level 3 to Unlock this Vehicle!"},
                      HintCase{3, "CompletionPanel", ""},
                      HintCase{4, "CompletionPanel2", "Complete Level 10 to Unlock this Vehicle!"},
                      HintCase{5, "CompletionPanel2", "Complete Level 15 to Unlock this Vehicle!"},
                      HintCase{6, "CompletionPanel2", "Complete Level 20 to Unlock this Vehicle!"},
                      HintCase{7, "CompletionPanel2", "Complete Level 25 to Unlock this Vehicle!"}),
    [](const auto& info) { return "Vehicle" + std::to_string(info.param.vehicle); });

TEST_F(CharacterSelectionTest, AWatchedRewardedAdUnlocksTheVehicleOnShowForGood) {
  // Started before the scene opens; startAds keeps the service's object alive across scene loads,
  // so it is still there in the showroom.
  startAds();
  open("CharacterSelection");
  showVehicle(5);
  click("Canvas/UnlockButtons/UnlockNow");
  EXPECT_TRUE(shown("Canvas/ConfirmationPanel"));
  click("Canvas/ConfirmationPanel/Card/WatchButton");
  ASSERT_EQ(fullScreenAd(), AdFormat::Rewarded);
  // Runs past the ad's full length before closing it; the frame stepped afterwards lets the reward
  // reach the showroom.
  runFor(kRewardedSeconds + 0.2);
  mediation().closeShownAd();
  world().step(kFrame);

  // Read through a second Store opened on the same path, so a value held only by the world's own
  // store does not pass.
  EXPECT_EQ(engine::Store(store().path()).getInt(GameConstants::car4), 1) << "saved at once";
  EXPECT_FALSE(shown("Canvas/ConfirmationPanel"));
  EXPECT_FALSE(lockedDisplay());

  open("MainMenu");
  open("CharacterSelection");
  showVehicle(5);
  EXPECT_FALSE(lockedDisplay());
}

TEST_F(CharacterSelectionTest, WithNoRewardedAdReadyTheShowroomSaysSoAndStaysLocked) {
  open("CharacterSelection");  // no advertising service at all
  showVehicle(2);
  click("Canvas/UnlockButtons/UnlockNow");
  click("Canvas/ConfirmationPanel/Card/WatchButton");
  EXPECT_EQ(textOf("Canvas/ConfirmationPanel/Card/DialogText"), "No Reward At the Moment Or No Internet Available!");
  EXPECT_TRUE(shown("Canvas/ConfirmationPanel"));
  EXPECT_TRUE(lockedDisplay());
  // Tests for the key itself, since reading a number could not tell a missing key from a stored 0.
  EXPECT_FALSE(store().hasKey(GameConstants::car1));
}

TEST_F(CharacterSelectionTest, ARewardedAdClosedEarlyChangesNothing) {
  startAds();
  open("CharacterSelection");
  showVehicle(2);
  click("Canvas/UnlockButtons/UnlockNow");
  click("Canvas/ConfirmationPanel/Card/WatchButton");
  // Closing at half length must earn nothing; the half second that follows leaves time for a
  // wrongly granted reward to show up.
  runFor(kRewardedSeconds / 2);
  mediation().closeShownAd();
  runFor(0.5);
  EXPECT_TRUE(lockedDisplay());
  EXPECT_TRUE(shown("Canvas/ConfirmationPanel"));
  EXPECT_FALSE(store().hasKey(GameConstants::car1));
}

TEST_F(CharacterSelectionTest, ARewardGrantedAfterLeavingTheShowroomTouchesNothing) {
  startAds();
  open("CharacterSelection");
  showVehicle(2);
  // The ad is requested first and the scene left while it is pending, so the reward falls due when
  // the showroom that asked for it is gone.
  controller().ShowRewardedAd();
  world().loadScene("MainMenu");
  runFor(kRewardedSeconds + 0.2);
  mediation().closeShownAd();
  runFor(0.2);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_FALSE(store().hasKey(GameConstants::car1));
}

TEST_F(CharacterSelectionTest, TakingAVehicleSetsItAtThePressAndOpensTheLevelsThreeSecondsLater) {
  startAds();
  // Unlocks vehicle 3, because the select button can be pressed only while it is on screen.
  store().setInt(GameConstants::car2, 1);
  open("CharacterSelection");
  showVehicle(3);
  click("Canvas/SelectButton");
  EXPECT_EQ(GameConstants::of(world()).activeCharacter, 3);
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  EXPECT_TRUE(mrecVisible());
  // Brackets the three-second wait: still in the showroom at 2.9 s, in the level menu by 3.1 s.
  runFor(2.9);
  EXPECT_EQ(scene(), "CharacterSelection");
  runFor(0.2);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_FALSE(mrecVisible());
}

TEST_F(CharacterSelectionTest, TheBackButtonReturnsToTheMenuAtOnce) {
  open("CharacterSelection");
  click("Canvas/BackButton");
  world().step(kFrame);
  EXPECT_EQ(scene(), "MainMenu");
}

// A stand with more models than the game has vehicles shows the first one,
// unlocked, for the numbers it does not know.
TEST(CharacterSelectionModels, ANumberBeyondTheSevenVehiclesFallsBackToTheFirstModel) {
  engine::Log::shared().clear();
  engine::World world;
  std::vector<engine::SceneObject*> models;
  for (int i = 0; i < 8; ++i) models.push_back(&world.createObject("Model" + std::to_string(i)));
  engine::SceneObject& lock = world.createObject("Lock");
  engine::SceneObject& controllerObject = world.createObject("Showroom");
  // Kept inactive while the fields are filled in, so the component does not start with an empty
  // model list.
  controllerObject.setActive(false);
  auto& showroom = controllerObject.addComponent<CharacterSelection>();
  showroom.characters = models;
  showroom.lockImg = &lock;
  showroom.currentCharacter = 7;
  controllerObject.setActive(true);
  showroom.nextCar();  // the start already showed vehicle 8 of 8
  showroom.nextCar();
  EXPECT_EQ(showroom.currentCharacter, 1);
  // The ring follows the number of models, here 8, not the seven known vehicles: one step back
  // from 1 gives 8, which logs "prev def" and draws models[0] while the number itself stays 8.
  showroom.prevCar();
  EXPECT_EQ(showroom.currentCharacter, 8);
  EXPECT_EQ(engine::Log::shared().count("prev def"), 1u);
  EXPECT_TRUE(models[0]->activeSelf());
  EXPECT_FALSE(models[1]->activeSelf());
  EXPECT_FALSE(lock.activeSelf());
}
