#pragma once

namespace engine {

// What the ad-network SDK reports at the end of its start-up. It starts up
// without a network too; its ad sources are then not ready and loads fail.
struct AdNetworkInitStatus {
  bool adSourcesReady = false;
};

}  // namespace engine
