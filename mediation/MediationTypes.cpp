/*
 * Registers the engine's component types, then the advertising service's own, at most once per
 * process.
 */
#include "mediation/MediationTypes.h"

#include "mediation/MediationSdk.h"
#include "platform/PlatformTypes.h"

void registerMediationTypes() {
  static const bool registered = [] {
    engine::registerPlatformTypes();
    MediationSdk::registerType();
    return true;
  }();
  (void)registered;
}
