#pragma once

#include <sys/types.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace engine {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };

// What the game asks of the device: links, quitting, reachability, screen
// orientation and full screen. Headless runs record the requests.
class AppServices {
 public:
  AppServices() = default;
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;
  ~AppServices();

  // Only http and https addresses are opened; the address goes to the
  // desktop's opener as one argument, never through a shell. False with an
  // error line for anything else.
  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // When set (the windowed game), addresses are handed to the opener; else only recorded.
  void setLaunchUrls(bool launch) { launchUrls_ = launch; }
  // The program that opens addresses, found on the PATH ("xdg-open").
  void setOpener(std::string program) { opener_ = std::move(program); }
  // Openers started and not yet collected after they exited.
  std::size_t runningOpeners() const { return openers_.size(); }

  void quit();
  bool quitRequested() const { return quitRequested_; }

  bool internetReachable() const { return internetReachable_; }
  void setInternetReachable(bool reachable) { internetReachable_ = reachable; }

  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  // Full screen: the game asks and the window, when there is one, follows
  // through the handler; without one the request is only recorded.
  void requestFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The window tells the state it is in (its own F11 key changes it too).
  void reportFullscreen(bool on) { fullscreen_ = on; }
  void setFullscreenHandler(std::function<void(bool)> handler) { fullscreenHandler_ = std::move(handler); }

  static bool isWebAddress(const std::string& url);

 private:
  void reapOpeners();

  std::vector<std::string> openedUrls_;
  std::string opener_ = "xdg-open";
  std::vector<pid_t> openers_;
  bool launchUrls_ = false;
  bool quitRequested_ = false;
  bool internetReachable_ = true;
  bool fullscreen_ = false;
  std::function<void(bool)> fullscreenHandler_;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
