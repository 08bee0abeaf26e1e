#include "Assets/Scripts/frontend/NoBrowserNotice.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<NoBrowserNotice>;
}  // namespace

void NoBrowserNotice::registerType() {
  Reg("NoBrowserNotice", {Reg::field("message", &NoBrowserNotice::message)},
      {Reg::method("dismiss", &NoBrowserNotice::dismiss)});
}

// An address that is no web address is refused with an error line: a fault
// of the scene, not of the device, so the notice does not blame the browser.
void NoBrowserNotice::openPolicyPage(engine::World& world, const std::string& address, NoBrowserNotice* notice) {
  if (world.app().openUrl(address) || !notice || !engine::AppServices::isWebAddress(address)) return;
  notice->show(address);
}

void NoBrowserNotice::show(const std::string& address) {
  if (message) message->text = kMessage + address;
  object().setActive(true);
}

void NoBrowserNotice::dismiss() { object().setActive(false); }

bool NoBrowserNotice::back() {
  if (!object().activeSelf()) return false;
  dismiss();
  return true;
}
