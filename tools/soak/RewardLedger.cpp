/*
 * Counts grants by swapping the service's success callback for one that counts first and then
 * calls the original.
 */
#include "tools/soak/RewardLedger.h"

#include <numeric>

#include "mediation/MediationSdk.h"

namespace soak {

void RewardLedger::watch(MediationSdk& service) {
  // A callback that is already a CountedGrant is left alone, so repeated calls do not open a
  // second request for it.
  if (!service.successAction || service.successAction.target<CountedGrant>()) return;
  grants_.push_back(0);
  service.successAction = CountedGrant{std::move(service.successAction), this, grants_.size() - 1};
}

int RewardLedger::grants() const { return std::accumulate(grants_.begin(), grants_.end(), 0); }

void RewardLedger::count(std::size_t request) {
  // Testing for exactly 2 gives one fault line per request, however many grants follow.
  if (++grants_[request] == 2) {
    faults_.push_back("rewarded request " + std::to_string(request + 1) + " was granted a second reward");
  }
}

void RewardLedger::CountedGrant::operator()() const {
  ledger->count(request);
  if (grant) grant();
}

}  // namespace soak
