/*
 * Asks for the privacy policy page from two places and checks the answer when the page opens and
 * when nothing can open it. The opener program given to the app decides which: a path that does
 * not exist fails, a command that succeeds counts as a browser. The parameterised tests run both
 * outcomes for the main menu and for the consent panel. The last two tests cover the main menu
 * alone: the order in which the back key closes things, and an address of the wrong kind.
 */
#include <functional>
#include <string>

#include "Assets/Scripts/frontend/MainMenu.h"
#include "Assets/Scripts/frontend/PrivacyPolicy.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

constexpr const char* kPolicyPage = "https://www.example.com/privacy-policy";

// Where a player asks for the privacy-policy page, and the notice that
// answers when the device cannot open it.
struct PolicyButtonCase {
  const char* name;
  const char* scene;
  const char* button;
  const char* notice;
  std::function<void(engine::World&)> reach;  // brings the button on screen
};

void PrintTo(const PolicyButtonCase& c, std::ostream* out) { *out << c.name; }

class NoBrowserNoticeTest : public FrontendFixture, public ::testing::WithParamInterface<PolicyButtonCase> {
 protected:
  // The order counts: the Loading scene is written from the project's own file before open may ask
  // for it, and `reach` runs last because it searches the opened world.
  void SetUp() override {
    const std::filesystem::path source = std::filesystem::path(PARKING_SOURCE_DIR) / "Assets" / "Scenes";
    std::ifstream in(source / "Loading.json");
    writeScene("Loading", std::string(std::istreambuf_iterator<char>(in), {}));
    open(GetParam().scene);
    GetParam().reach(world());
  }
  // Gives the path of the panel itself, or with a part such as "/Card/Message" the path of
  // something inside it.
  std::string notice(const char* part = "") { return std::string(GetParam().notice) + part; }
  // The desktop's opener, as the game starts it: a program that is not there
  // is a machine without a web browser.
  void useOpener(const std::string& program) {
    world().app().setLaunchUrls(true);
    world().app().setOpener(program);
  }
};

TEST_P(NoBrowserNoticeTest, WithoutAWebBrowserThePageAddressIsShownUntilDismissed) {
  useOpener("/nonexistent/parking-test-opener");
  click(GetParam().button);
  ASSERT_TRUE(shown(notice()));
  EXPECT_EQ(textOf(notice("/Card/Message")), std::string("No web browser found: the privacy policy is at ") + kPolicyPage);
  click(notice("/Card/OkButton"));
  EXPECT_FALSE(shown(notice()));
  EXPECT_TRUE(shown(GetParam().button)) << "back where the player was";
}

TEST_P(NoBrowserNoticeTest, AnOpenedPageShowsNothing) {
  // The standard Unix command that does nothing and reports success, so the page counts as opened
  // without a browser starting.
  useOpener("true");
  click(GetParam().button);
  EXPECT_FALSE(shown(notice()));
  EXPECT_EQ(world().app().openedUrls().back(), kPolicyPage);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, NoBrowserNoticeTest,
    ::testing::Values(PolicyButtonCase{"MainMenu", "MainMenu", "Canvas/PrivacyButton", "Canvas/NoBrowserPanel",
                                       [](engine::World&) {}},
                      PolicyButtonCase{"ReopenedConsentPanel", "Loading", "ConsentCanvas/PrivacyPanel/Card/PrivacyLink",
                                       "ConsentCanvas/NoBrowserPanel",
                                       [](engine::World& world) {
                                         // The link sits inside the consent panel, so the panel
                                         // has to be opened before the link can be clicked. The
                                         // main menu's button needs no such step.
                                         world.findObjectOfType<PrivacyPolicy>()->togglePrivacyPanel(true);
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// In the main menu the back key closes the notice before it would open the exit panel.
class MainMenuNotice : public FrontendFixture {};

TEST_F(MainMenuNotice, TheBackKeyClosesTheNoticeFirst) {
  world().app().setLaunchUrls(true);
  world().app().setOpener("/nonexistent/parking-test-opener");
  open("MainMenu");
  click("Canvas/PrivacyButton");
  ASSERT_TRUE(shown("Canvas/NoBrowserPanel"));
  releaseKey("escape");
  EXPECT_FALSE(shown("Canvas/NoBrowserPanel"));
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  releaseKey("escape");
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
}

TEST_F(MainMenuNotice, AnAddressThatIsNoWebAddressIsRefusedWithoutBlamingTheBrowser) {
  world().app().setLaunchUrls(true);
  world().app().setOpener("/nonexistent/parking-test-opener");
  open("MainMenu");
  // Set after open so that the scene's own value cannot overwrite it. With the missing opener in
  // place, an address that got as far as the launch would bring up the notice.
  world().findObjectOfType<MainMenu>()->privacyLink = "file:///etc/passwd";
  // Emptied here so that the count of one below belongs to the click alone.
  engine::Log::shared().clear();
  click("Canvas/PrivacyButton");
  EXPECT_FALSE(shown("Canvas/NoBrowserPanel"));
  EXPECT_EQ(engine::Log::shared().errorCount(), 1u) << "the scene's fault is an error line";
}

}  // namespace
