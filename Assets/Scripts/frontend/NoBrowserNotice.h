#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
class World;
}  // namespace engine

// The panel (its own object) that tells the player the privacy-policy page
// could not be opened on this device, with the page's address in `message`
// to look up elsewhere. It stays until its button calls dismiss().
class NoBrowserNotice : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  static constexpr const char* kMessage = "No web browser found: the privacy policy is at ";

  engine::Text* message = nullptr;

  // Opens the page at `address`; when the device has no way to open it (no
  // web browser), `notice`, if there is one, shows it with the address.
  static void openPolicyPage(engine::World& world, const std::string& address, NoBrowserNotice* notice);

  void show(const std::string& address);
  void dismiss();
  // The back key: closes the notice if it is open; false when it was not.
  bool back();
};
