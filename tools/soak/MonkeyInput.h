#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {
class SdkServices;
class World;
}  // namespace engine

namespace soak {

// A player who does anything at any moment: drives and steers with the keys
// and the on-screen controls, clicks whichever button is on screen (pause,
// resume, restart, next, rewarded skip, the menus), presses back, sends the
// app to the background, and closes the ads that cover the screen, sometimes
// at once and sometimes only after the reward. All of it from one seed.
class MonkeyInput {
 public:
  explicit MonkeyInput(std::uint64_t seed) : random_(seed) {}

  // Acts for the frame about to run.
  void act(engine::World& world, engine::SdkServices* ads, double frameSeconds);
  int clicks() const { return clicks_; }
  int adsClosed() const { return adsClosed_; }

 private:
  bool chance(double perSecond, double frameSeconds);
  void changeDriving(engine::World& world);
  void clickSomeButton(engine::World& world);
  void closeAds(engine::SdkServices& ads, double frameSeconds);
  void hold(engine::World& world, const std::string& key, bool down);

  std::mt19937_64 random_;
  double adWatchedSeconds_ = 0.0;
  double adPatienceSeconds_ = 0.0;
  bool paused_ = false;
  int clicks_ = 0;
  int adsClosed_ = 0;
};

}  // namespace soak
