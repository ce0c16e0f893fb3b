/*
 * Plays the part of the hosting page. A request leaves the connector as a recorded page call, and
 * the test answers it by invoking a method such as Login_Success, which ends in the caller's
 * success or failure callback. Requests build on each other: the handshake has to enable the
 * connector before a login, and a login has to succeed before saves are fetched. The handshake
 * timeout runs on engine ticks, so a test reaches it by ticking.
 */
#include "support/OnlineWorld.h"
#include "support/RecordingHostPage.h"

#include "online/LumenpadConnector.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Services.h"

#include <gtest/gtest.h>

namespace {

class LumenpadConnectorTest : public ::testing::Test {
protected:
    LumenpadConnectorTest() : engine(Platform::EngineOptions{nullptr, FT_ASSET_DIR, 0.25f}) {
        Platform::Log::SetPrintToStandardError(false);
        Platform::Services::current().hostPage = &page;
        _log = Platform::Log::onMessage().Subscribe(
            [this](Platform::LogLevel, const std::string& text) { log.push_back(text); });
        connector = &engine.scene().root().AddChild("Page").AddComponent<LumenpadConnector>();
    }
    ~LumenpadConnectorTest() override {
        engine.scene().root().Find("Page")->DestroyImmediate();
        // Unset before the page member is destroyed, so the global services keep no pointer to a
        // dead object.
        Platform::Services::current().hostPage = nullptr;
        Platform::Log::SetPrintToStandardError(true);
    }

    bool Logged(const std::string& text) const {
        return std::find(log.begin(), log.end(), text) != log.end();
    }
    void Seconds(float seconds) {
        // A quarter second is exact in binary, so 2.5 seconds is ten ticks. A length between steps
        // rounds up: 0.3 would take two ticks.
        for (float t = 0; t < seconds; t += 0.25f) {
            engine.Tick(0.25f);
        }
    }
    void SignIn() {
        // Answers a handshake that was never sent, so page.calls gets no lumenpad.init entry from
        // this helper, only the login.
        connector->Init_Success("true");
        Outcome login;
        connector->Login(login.ok(), login.fail());
        page.Invoke("LumenpadConnector", "Login_Success", std::nullopt);
        ASSERT_EQ(login.successes, 1);
    }

    RecordingHostPage page;
    Platform::Engine engine;
    LumenpadConnector* connector = nullptr;
    std::vector<std::string> log;

private:
    Platform::Subscription _log;
};

TEST_F(LumenpadConnectorTest, SaveDataCountsOnlyWhenItIsAGame) {
    EXPECT_FALSE(connector->hasSave());
    // The marker for "no save" is matched as text, not parsed: the same object without its inner
    // spaces counts as a save, and so does an empty object.
    for (const auto& [data, expected] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"{ \"empty\":\"true\" }", false}, {"{\"empty\":\"true\"}", true}, {"{}", true}}) {
        connector->GetSaves_Success(data);
        EXPECT_EQ(connector->hasSave(), expected) << data;
    }
}

TEST_F(LumenpadConnectorTest, HandshakeAnswerEnablesInAnyLetterCase) {
    Outcome outcome;
    connector->Init(outcome.ok(), outcome.fail());
    ASSERT_EQ(page.calls.size(), 1u);
    EXPECT_EQ(page.calls[0].first, "lumenpad.init");
    EXPECT_EQ(page.calls[0].second, std::vector<std::string>{""});
    EXPECT_TRUE(page.Invoke("LumenpadConnector", "Init_Success", std::string("True")));
    EXPECT_TRUE(connector->isEnabled());
    EXPECT_TRUE(connector->isInitialized());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(Logged("[LumenpadConnector] enabled: True"));
    // Runs past the point where an unanswered handshake fails. A timer still running after the
    // answer would add a second report.
    Seconds(4);
    EXPECT_EQ(outcome.reports(), 1);
}

TEST_F(LumenpadConnectorTest, UnansweredHandshakeTimesOutAndALateAnswerStillSucceeds) {
    Outcome outcome;
    connector->Init(outcome.ok(), outcome.fail());
    // Ten ticks bring the clock to 2.5 seconds and four more to 3.5, so the timeout has to fall
    // between the two.
    Seconds(2.5f);
    EXPECT_EQ(outcome.reports(), 0);
    Seconds(1);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(Logged("[LumenpadConnector] Initialization timed out!"));
    EXPECT_FALSE(connector->isRequestInProgress());

    // The callbacks survive the timeout, so one Init can report a failure and later a success. The
    // answer "false" still completes the handshake; it only leaves the connector disabled.
    connector->Init_Success("false");
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_FALSE(connector->isEnabled());
}

TEST_F(LumenpadConnectorTest, RefusedRequestsCallNothingBack) {
    Outcome saves;
    connector->GetSaves(saves.ok(), saves.fail());
    EXPECT_TRUE(Logged("Must be logged in!"));
    Outcome login;
    connector->Login(login.ok(), login.fail());
    EXPECT_TRUE(Logged("[LumenpadConnector] Not connected or enabled!"));

    connector->Init_Success("true");
    Outcome first;
    connector->Login(first.ok(), first.fail());
    Outcome second;
    connector->Login(second.ok(), second.fail());
    EXPECT_TRUE(Logged("[LumenpadConnector] Multiple simutaneous requests not supported!!"));
    // The failure must reach the first caller, which shows that the refused second login did not
    // replace the stored callbacks.
    page.Invoke("LumenpadConnector", "Login_Failure", std::nullopt);
    EXPECT_EQ(first.failures, 1);
    EXPECT_FALSE(connector->isLoggedIn());
    // A refused request reports through the log alone, so a caller must not wait for either
    // callback.
    EXPECT_EQ(saves.reports() + login.reports() + second.reports(), 0);
}

TEST_F(LumenpadConnectorTest, SavesNewGamesAndLogout) {
    SignIn();
    Outcome fetched;
    connector->GetSaves(fetched.ok(), fetched.fail());
    page.Invoke("LumenpadConnector", "GetSaves_Success", std::string("{\"general\":{}}"));
    EXPECT_EQ(fetched.successes, 1);
    EXPECT_TRUE(connector->hasSave());

    Outcome saved;
    connector->Save("text", saved.ok(), saved.fail());
    EXPECT_EQ(page.calls.back(),
              (std::pair<std::string, std::vector<std::string>>{"lumenpad.save", {"text"}}));
    page.Invoke("LumenpadConnector", "Save_Failure", std::nullopt);
    EXPECT_EQ(saved.failures, 1);

    Outcome fresh;
    connector->NewGame(fresh.ok(), fresh.fail());
    EXPECT_EQ(page.calls.back().second, std::vector<std::string>{LumenpadConnector::EMPTY_SAVE});
    page.Invoke("LumenpadConnector", "NewGame_Success", std::nullopt);
    EXPECT_EQ(fresh.successes, 1);

    Outcome failed;
    connector->GetSaves(failed.ok(), failed.fail());
    page.Invoke("LumenpadConnector", "GetSaves_Failure", std::nullopt);
    EXPECT_EQ(failed.failures, 1);
    // A failed fetch also drops the data loaded by the earlier successful one.
    EXPECT_FALSE(connector->loadedSaveData().has_value());

    connector->Logout();
    EXPECT_FALSE(connector->isLoggedIn());
    // Login, fetch, save, new game and the second fetch make five calls; logging out sends the
    // page nothing.
    EXPECT_EQ(page.calls.size(), 5u);
}

TEST_F(LumenpadConnectorTest, UnknownPageCallsAreReported) {
    EXPECT_FALSE(page.Invoke("LumenpadConnector", "Nope", std::nullopt));
    EXPECT_TRUE(
        Logged("HostPage: the page called LumenpadConnector.Nope, which nothing in the game answers to."));
}

} // namespace
