/*
 * Times the loading scene with delayed calls made by method name: the ad request and the scene
 * change are queued together and run independently, so the change never waits for the ad.
 */
#include "Assets/Scripts/Loading.h"

#include "Assets/Scripts/MavroAdHandler.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<Loading>;
const Reg registration("Loading", {},
                       {Reg::method("StartOpenAd", &Loading::StartOpenAd),
                        Reg::method("StartWithoutOpenAd", &Loading::StartWithoutOpenAd),
                        Reg::method("ShowOpenAd", &Loading::ShowOpenAd),
                        Reg::method("ChangeScene", &Loading::ChangeScene)});

constexpr float kOpenAdDelaySeconds = 4.0f;
constexpr float kMainMenuDelaySeconds = 6.0f;
constexpr float kOfflineMainMenuDelaySeconds = 3.0f;
}  // namespace

void Loading::start() { StartOpenAd(); }

void Loading::StartOpenAd() {
  // Both delays count from this call, so the ad request comes 6 - 4 = 2 s before the scene change
  // queued here.
  invoke("ShowOpenAd", kOpenAdDelaySeconds);
  invoke("ChangeScene", kMainMenuDelaySeconds);
}

void Loading::StartWithoutOpenAd() { invoke("ChangeScene", kOfflineMainMenuDelaySeconds); }

void Loading::ShowOpenAd() { MavroAdHandler::ShowOpenAd(); }

void Loading::ChangeScene() { world().loadScene("MainMenu"); }
