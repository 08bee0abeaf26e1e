#pragma once

#include <cstdint>

#include "mediation/AdStartUp.h"
#include "platform/core/Behaviour.h"

// The controller of the loading scene, the first scene of the app: it asks for
// the app-open ad at 4 s and opens the main menu at 6 s. It listens to the
// advertising service's start-up: once the service has set its requests up it
// schedules another such pair counted from then; each offline attempt opens
// the main menu 3 s later. The earliest scheduled scene change wins: the load
// ends this scene and drops the calls still pending.
class Loading : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  void start() override;
  void onDestroy() override;

  void StartOpenAd();
  void StartWithoutOpenAd();
  // Run by scheduled calls under these names.
  void ShowOpenAd();
  void ChangeScene();

 private:
  void onAdStartUp(AdStartUp outcome);

  std::uint64_t adServiceId_ = 0;
  int startUpListener_ = 0;
};
