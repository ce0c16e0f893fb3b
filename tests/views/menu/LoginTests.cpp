/*
 * Tests the login view against a local web service, from the first page through the sign-in form
 * to the title menu. SetUp loads the configuration, connects and shows the view, and SignIn then
 * types the credentials as a user would. The outcomes covered are a verified user, a wrong
 * password, an unverified account and leaving without signing in. A last test swaps in the desktop
 * layout, whose buttons call the hosting page instead.
 */
#include "MenuWorld.h"

#include "online/support/RecordingHostPage.h"
#include "online/support/TestWebService.h"

#include "online/WebManager.h"
#include "platform/scene/Node.h"
#include "platform/service/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "views/menu/LoginView.h"
#include "views/menu/TitleMenuView.h"

#include <gtest/gtest.h>

namespace {

const std::string MOBILE = "MidCanvas/LoginView/Mobile/";
const std::string FORM = MOBILE + "State2/Panel/";
const std::string PASSWORD = "secret-pass";

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.AddUser("ann", PASSWORD, 7, "Ann");
        // The last argument makes this account an unverified one; it can be authenticated, but the
        // view must not keep it logged in.
        service.AddUser("ben", "other-pass", 8, "Ben", false);
        bool configured = false;
        bool connected = false;
        // The failure callbacks are empty, so a failed request leaves the flag false and shows up
        // as a RunUntil timeout. Connecting has to wait for the configuration, which holds the
        // service's address.
        world.web->LoadConfig([&configured] { configured = true; }, [] {});
        ASSERT_TRUE(world.RunUntil([&configured] { return configured; }));
        world.web->Connect([&connected] { connected = true; }, [] {});
        ASSERT_TRUE(world.RunUntil([&connected] { return connected; }));
        login().Show();
        world.Tick();
    }

    LoginView& login() { return *world.View<LoginView>(); }
    TitleMenuView& menu() { return *world.View<TitleMenuView>(); }
    const LoginView::MobileContainer& mobile() { return login().mobileLogin(); }

    // Opens the sign-in page, types both fields (Tab moves from the name to the password) and
    // submits with Enter.
    void SignIn(const std::string& username, const std::string& password) {
        // A failed ASSERT in this helper leaves only the helper, and the calling test goes on to
        // its own checks.
        ASSERT_TRUE(world.Click(MOBILE + "State1/Panel/Buttons/Login"));
        world.Tick();
        ASSERT_TRUE(world.world.harness.TypeInto(FORM + "UserField", username));
        world.world.harness.PressKey(Platform::Key::Tab);
        world.world.harness.Type(password);
        world.Tick();
        // Proves that Tab moved the focus to the password field before Enter submits the form.
        EXPECT_EQ(mobile().passField->text(), password);
        world.world.harness.PressKey(Platform::Key::Enter);
    }

    TestWebService service;
    // Declared after the service, so the world and its HTTP client are destroyed while the service
    // still exists.
    MenuWorld world{&service};
};

TEST_F(LoginTest, ShowsTheFirstPageOfTheMobileContainer) {
    EXPECT_TRUE(world.Active(MOBILE + "State1"));
    EXPECT_FALSE(world.Active(MOBILE + "State2"));
    EXPECT_FALSE(world.Active("MidCanvas/LoginView/Desktop"));
}

TEST_F(LoginTest, TheSignInPageStartsEmptyWithTheHelpAndAMaskedPassword) {
    ASSERT_TRUE(world.Click(MOBILE + "State1/Panel/Buttons/Login"));
    world.Tick();
    EXPECT_TRUE(world.Active(FORM + "Messages/Help"));
    EXPECT_FALSE(world.Active(FORM + "Messages/Error"));
    EXPECT_FALSE(world.Active(FORM + "Messages/Unverified"));
    EXPECT_EQ(mobile().userField->text(), "");
    EXPECT_TRUE(mobile().passField->password());
    ASSERT_TRUE(world.world.harness.TypeInto(FORM + "PassField", "abc"));
    world.Tick();
    // The expected text is the bullet U+2022 three times, at three UTF-8 bytes each: "abc" must
    // display as three bullets, not as its letters.
    EXPECT_EQ(world.TextOf(FORM + "PassField/Text"), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
}

TEST_F(LoginTest, AVerifiedSignInLeavesForTheTitleMenuWithItsSplash) {
    SignIn("ann", PASSWORD);
    // Checked before the test runs another frame: the buttons must be locked as soon as the form
    // is submitted, so that it can't be sent twice or cancelled midway.
    EXPECT_FALSE(mobile().buttonContinue->interactable());
    EXPECT_FALSE(mobile().buttonCancel->interactable());
    ASSERT_TRUE(world.RunUntil([this] { return menu().visible(); }));
    world.Tick();
    EXPECT_FALSE(login().visible());
    EXPECT_TRUE(menu().showsSplash());
    EXPECT_TRUE(world.web->isLoggedIn());
    EXPECT_EQ(service.count("tracking/registerStats"), 1);
    // The password must be gone from the field after use, and it must not appear in any log entry
    // either.
    EXPECT_EQ(mobile().passField->text(), "");
    EXPECT_FALSE(world.LoggedContaining(PASSWORD));
}

TEST_F(LoginTest, AWrongPasswordStaysOnTheFormWithTheErrorAndAnEmptyPassword) {
    SignIn("ann", "typo-pass");
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(FORM + "Messages/Error"); }));
    EXPECT_FALSE(world.Active(FORM + "Messages/Help"));
    EXPECT_FALSE(world.Active(FORM + "Messages/Unverified"));
    EXPECT_EQ(mobile().passField->text(), "");
    // The name stays, so that only the password has to be typed again.
    EXPECT_EQ(mobile().userField->text(), "ann");
    EXPECT_TRUE(mobile().buttonContinue->interactable());
    EXPECT_TRUE(mobile().buttonCancel->interactable());
    EXPECT_TRUE(login().visible());
    EXPECT_FALSE(world.web->isLoggedIn());
    EXPECT_FALSE(world.LoggedContaining("typo-pass"));
}

TEST_F(LoginTest, AnUnverifiedAccountIsSignedOutAgainAndTold) {
    SignIn("ben", "other-pass");
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(FORM + "Messages/Unverified"); }));
    EXPECT_FALSE(world.Active(FORM + "Messages/Error"));
    EXPECT_EQ(mobile().passField->text(), "");
    EXPECT_TRUE(mobile().buttonContinue->interactable());
    // Only the login is undone; the connection stays up, so another account can sign in without
    // connecting again.
    EXPECT_FALSE(world.web->isLoggedIn());
    EXPECT_TRUE(world.web->isConnected());
}

TEST_F(LoginTest, CancelGoesBackAndNoThanksOpensTheMenu) {
    ASSERT_TRUE(world.Click(MOBILE + "State1/Panel/Buttons/Login"));
    world.Tick();
    ASSERT_TRUE(world.Click(FORM + "Buttons/Cancel"));
    world.Tick();
    EXPECT_TRUE(world.Active(MOBILE + "State1"));
    EXPECT_FALSE(world.Active(MOBILE + "State2"));
    ASSERT_TRUE(world.Click(MOBILE + "State1/Panel/Buttons/NoThanks"));
    world.Tick();
    EXPECT_FALSE(login().visible());
    EXPECT_TRUE(menu().visible());
    EXPECT_TRUE(menu().showsSplash());
}

TEST_F(LoginTest, TheDesktopButtonsAskTheHostingPage) {
    RecordingHostPage page;
    // The global services hold a plain pointer to this local object, so it must be reset before
    // the test returns. The clicks use EXPECT because a failing ASSERT would return early and skip
    // the reset.
    Platform::Services::current().hostPage = &page;
    // The mobile container is the one active by default here, so the two are swapped by hand.
    world.world.harness.Find("MidCanvas/LoginView/Mobile")->SetActive(false);
    world.world.harness.Find("MidCanvas/LoginView/Desktop")->SetActive(true);
    world.Tick();
    EXPECT_TRUE(world.Click("MidCanvas/LoginView/Desktop/Panel/Buttons/Login"));
    EXPECT_TRUE(world.Click("MidCanvas/LoginView/Desktop/Panel/Buttons/Register"));
    Platform::Services::current().hostPage = nullptr;
    using Call = std::pair<std::string, std::vector<std::string>>;
    EXPECT_EQ(page.calls, (std::vector<Call>{{"goToLogin", {""}}, {"goToRegister", {""}}}));
}

} // namespace
