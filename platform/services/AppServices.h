#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };

// What the game asks of the device: links, quitting, reachability and
// screen orientation. Headless runs record the requests.
class AppServices {
 public:
  // Only http and https addresses are opened; the address goes to the
  // desktop's opener as one argument, never through a shell. False with an
  // error line for anything else.
  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // When set (the windowed game), addresses are handed to the opener; else only recorded.
  void setLaunchUrls(bool launch) { launchUrls_ = launch; }

  void quit();
  bool quitRequested() const { return quitRequested_; }

  bool internetReachable() const { return internetReachable_; }
  void setInternetReachable(bool reachable) { internetReachable_ = reachable; }

  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  static bool isWebAddress(const std::string& url);

 private:
  std::vector<std::string> openedUrls_;
  bool launchUrls_ = false;
  bool quitRequested_ = false;
  bool internetReachable_ = true;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
