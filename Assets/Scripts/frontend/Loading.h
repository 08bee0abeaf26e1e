#pragma once

#include <cstdint>

#include "mediation/AdStartUp.h"
#include "platform/core/Behaviour.h"

// Drives the splash scene. start() schedules ShowOpenAd at 4 s and
// ChangeScene (to the main menu) at 6 s, and subscribes to the ad service's
// start-up outcome: Initialised schedules the same pair again from that
// moment, Offline schedules ChangeScene 3 s out. Nothing cancels the extra
// calls; the first ChangeScene to run unloads this scene, and with it the
// calls that have not run yet.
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
