#pragma once

#include "platform/core/Behaviour.h"

// The controller of the loading scene, the first scene of the app: it asks for
// the app-open ad at 4 s and opens the main menu at 6 s. The advertising
// service calls it back once its requests are set up (another pair of calls
// counted from then) or, while offline, to open the main menu 3 s later. The
// earliest scheduled scene change wins: the load ends this scene and drops the
// calls still pending.
class Loading : public engine::Behaviour {
 public:
  void start() override;

  void StartOpenAd();
  void StartWithoutOpenAd();
  // Run by scheduled calls under these names.
  void ShowOpenAd();
  void ChangeScene();
};
