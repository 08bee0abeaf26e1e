/*
 * Checks which addresses AppServices agrees to open and how it looks after the opener programs it
 * starts. The address cases look at the return value, the list of opened addresses and the error
 * log together. The opener tests switch launching on and start real processes, with harmless or
 * absent programs as the opener.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/services/AppServices.h"

namespace {

struct AddressCase {
  const char* name;
  const char* url;
  bool opened;
  friend void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }
};

class AppServicesAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AppServicesAddresses, OnlyWebAddressesReachTheOpener) {
  engine::Log::shared().clear();
  engine::AppServices app;
  EXPECT_EQ(app.openUrl(GetParam().url), GetParam().opened);
  EXPECT_EQ(app.openedUrls().size(), GetParam().opened ? 1u : 0u);
  EXPECT_EQ(engine::Log::shared().errorCount(), GetParam().opened ? 0u : 1u);
}

// The scheme matches in any letter case, but something must follow it, and a space anywhere after
// it gets the address refused.
INSTANTIATE_TEST_SUITE_P(
    Urls, AppServicesAddresses,
    ::testing::Values(AddressCase{"Https", "https://store.example/apps/details?id=a.b", true},
                      AddressCase{"HttpUpperCase", "HTTP://example.com/x", true},
                      AddressCase{"File", "file:///etc/passwd", false},
                      AddressCase{"Option", "--help", false},
                      AddressCase{"ShellCharactersAfterASpace", "https://example.com/ ; rm -rf ~", false},
                      AddressCase{"SchemeOnly", "https://", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every opener the game starts is collected once it has exited, so opening
// links for a long session leaves no zombie processes behind.
TEST(AppServicesOpeners, OpenersThatHaveExitedAreCollected) {
  engine::AppServices app;
  app.setLaunchUrls(true);
  // On Unix-like systems "true" is a command that exits at once, so no browser opens.
  app.setOpener("true");
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.openUrl("https://example.com/" + std::to_string(i)));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The sixth call gives the app a chance to collect the first five. Its own opener may still be
  // running, so the limit is one and not zero.
  ASSERT_TRUE(app.openUrl("https://example.com/last"));
  EXPECT_LE(app.runningOpeners(), 1u) << "the five that exited were collected";
}

TEST(AppServicesOpeners, AMissingOpenerIsAnErrorLine) {
  engine::Log::shared().clear();
  engine::AppServices app;
  app.setLaunchUrls(true);
  app.setOpener("no-such-opener-program");
  EXPECT_FALSE(app.openUrl("https://example.com/"));
  EXPECT_EQ(engine::Log::shared().countPrefix("could not start no-such-opener-program"), 1u);
}

}  // namespace
