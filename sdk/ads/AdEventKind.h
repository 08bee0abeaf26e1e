#pragma once

#include <string_view>

namespace engine {

// The class-wide events of the mediation SDK. For one shown full-screen ad they
// come in this order: Displayed, RevenuePaid, RewardReceived (rewarded ads watched
// to the end only), Hidden. Banners and medium rectangles raise Loaded,
// LoadFailed and RevenuePaid.
enum class AdEventKind { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, RevenuePaid, RewardReceived };

// "Loaded", "LoadFailed", ... for log lines and test messages.
std::string_view adEventKindName(AdEventKind kind);

}  // namespace engine
