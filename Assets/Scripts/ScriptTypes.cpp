/*
 * Enters the component types into the type registry by calling the static registerType of one
 * class after another, after a single call for the mediation layer. Each class describes its own
 * name, fields and methods, so this code knows nothing about them beyond the class. The calls hang
 * on a function-local static, which makes repeated calls cheap and harmless. It has to run before
 * a scene is read, because scene data refers to components by their registered names.
 */
#include "Assets/Scripts/ScriptTypes.h"

#include "Assets/Scripts/actors/AnimationSet.h"
#include "Assets/Scripts/actors/GarbageTruck.h"
#include "Assets/Scripts/actors/IKHandling.h"
#include "Assets/Scripts/actors/MissionTrigger.h"
#include "Assets/Scripts/actors/MyWayPoint.h"
#include "Assets/Scripts/actors/WalkCycle.h"
#include "Assets/Scripts/actors/Traffic.h"
#include "Assets/Scripts/ads/FirebaseInit.h"
#include "Assets/Scripts/cameras/CameraMovement.h"
#include "Assets/Scripts/cameras/CameraView.h"
#include "Assets/Scripts/cameras/OrbitCam.h"
#include "Assets/Scripts/cameras/SmoothFollowCSharp.h"
#include "Assets/Scripts/cameras/SmoothMouseLook.h"
#include "Assets/Scripts/frontend/BgSoundController.h"
#include "Assets/Scripts/frontend/CharacterSelection.h"
#include "Assets/Scripts/frontend/LevelSelection.h"
#include "Assets/Scripts/frontend/Loading.h"
#include "Assets/Scripts/frontend/MainMenu.h"
#include "Assets/Scripts/frontend/MusicToggle.h"
#include "Assets/Scripts/frontend/NoBrowserNotice.h"
#include "Assets/Scripts/frontend/PrivacyPolicy.h"
#include "Assets/Scripts/ghost/GhostCar.h"
#include "Assets/Scripts/gameplay/DestinationPoint.h"
#include "Assets/Scripts/gameplay/DialogScript.h"
#include "Assets/Scripts/gameplay/FullScreenAdHold.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/gameplay/MissionText.h"
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "Assets/Scripts/gameplay/TimeOutFail.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "Assets/Scripts/gameplay/UserHealth.h"
#include "Assets/Scripts/hud/DriveReadout.h"
#include "Assets/Scripts/hud/GoalGuide.h"
#include "Assets/Scripts/hud/GoalMarker.h"
#include "Assets/Scripts/hud/StepHint.h"
#include "Assets/Scripts/hud/StepPrompt.h"
#include "Assets/Scripts/hud/ParkingSensors.h"
#include "Assets/Scripts/props/BackLightsEffect.h"
#include "Assets/Scripts/props/Ceiling.h"
#include "Assets/Scripts/props/ChainBreak.h"
#include "Assets/Scripts/props/DirectionArrowAnim.h"
#include "Assets/Scripts/props/LookAtMe.h"
#include "Assets/Scripts/props/MyLookAt.h"
#include "Assets/Scripts/props/MyTest.h"
#include "Assets/Scripts/props/RotateAround.h"
#include "Assets/Scripts/props/ScalingObject.h"
#include "Assets/Scripts/scenery/LotSurround.h"
#include "Assets/Scripts/scoring/LevelStars.h"
#include "Assets/Scripts/scoring/StarRow.h"
#include "Assets/Scripts/scoring/TouchCounter.h"
#include "Assets/Scripts/settings/SettingsPanel.h"
#include "Assets/Scripts/vehicles/LoadPlayer.h"
#include "Assets/Scripts/vehicles/SelectVehicle.h"
#include "Assets/Scripts/vehicles/VehicleHandling.h"
#include "Assets/Scripts/vehicles/VehicleSelection.h"
#include "Assets/Scripts/vehicles/VehicleProfile.h"
#include "mediation/MediationTypes.h"

// The list is explicit, so a new component needs both its header above and a line below. A class
// that is left out still compiles, and nothing here reports the gap.
void registerScriptTypes() {
  // The initialiser of a local static runs on the first call only, and the language makes other
  // threads that arrive meanwhile wait for it to finish. If a registration throws, the static
  // stays uninitialised and the next call starts again from the top of the list, repeating the
  // entries that had succeeded. No registerType may call registerScriptTypes itself, since
  // re-entering the initialiser is undefined behaviour.
  static const bool registered = [] {
    // The mediation layer lists its own types behind this one call, so its headers and classes
    // stay out of the list below.
    registerMediationTypes();
    // From here on each line names one class. The calls pass nothing to one another and return
    // nothing that is checked.
    FirebaseInit::registerType();
    MyWayPoint::registerType();
    WalkCycle::registerType();
    Traffic::registerType();
    AnimationSet::registerType();
    IKHandling::registerType();
    GarbageTruck::registerType();
    MissionTrigger::registerType();
    ScalingObject::registerType();
    Ceiling::registerType();
    BackLightsEffect::registerType();
    DirectionArrowAnim::registerType();
    RotateAround::registerType();
    MyLookAt::registerType();
    LookAtMe::registerType();
    ChainBreak::registerType();
    MyTest::registerType();
    CameraMovement::registerType();
    OrbitCam::registerType();
    CameraView::registerType();
    GoalGuide::registerType();
    GoalMarker::registerType();
    StepHint::registerType();
    StepPrompt::registerType();
    ParkingSensors::registerType();
    DriveReadout::registerType();
    SmoothFollowCSharp::registerType();
    SmoothMouseLook::registerType();
    BgSoundController::registerType();
    Loading::registerType();
    PrivacyPolicy::registerType();
    NoBrowserNotice::registerType();
    MainMenu::registerType();
    MusicToggle::registerType();
    SettingsPanel::registerType();
    LevelSelection::registerType();
    CharacterSelection::registerType();
    GamePlayManager::registerType();
    LevelManager::registerType();
    Obstacles::registerType();
    UserHealth::registerType();
    Timer::registerType();
    StarRow::registerType();
    LevelStars::registerType();
    TouchCounter::registerType();
    GhostCar::registerType();
    DialogScript::registerType();
    DestinationPoint::registerType();
    TimeOutFail::registerType();
    FullScreenAdHold::registerType();
    MissionText::registerType();
    LoadPlayer::registerType();
    SelectVehicle::registerType();
    VehicleSelection::registerType();
    VehicleProfile::registerType();
    VehicleHandling::registerType();
    LotSurround::registerType();
    // The value only gives the static something to hold. It says that the list ran to its end, not
    // that each name was accepted.
    return true;
  }();
  (void)registered;
}
