#pragma once

#include <functional>
#include <string>
#include <vector>

class MediationSdk;

namespace soak {

// Counts the rewards the advertising service grants per rewarded request. A
// request is one call of MediationSdk::ShowRewarded: watch() finds the
// callbacks that call left on the service and wraps its success callback, so
// every grant is counted against the request it belongs to. A second grant
// for one request is a fault. The ledger must outlive the service.
class RewardLedger {
 public:
  // Wraps the service's success callback when it belongs to a request not
  // seen yet; call it after anything that may have asked for a rewarded ad.
  void watch(MediationSdk& service);

  int requests() const { return static_cast<int>(grants_.size()); }
  int grants() const;
  // One line per request that was granted more than once.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  struct CountedGrant {
    std::function<void()> grant;
    RewardLedger* ledger;
    std::size_t request;
    void operator()() const;
  };
  void count(std::size_t request);

  std::vector<int> grants_;
  std::vector<std::string> faults_;
};

}  // namespace soak
