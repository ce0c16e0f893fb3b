#include "support/ServiceHarness.h"
#include "support/SignedCall.h"

#include "online/WebRequestBody.h"

#include <gtest/gtest.h>

namespace {

using Json = SignedCall::Json;
using Kind = TestDatabase::Kind;

class RefusalTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        people = service.AddClassWithStudent();
        sessid = calls.Login("ada", "student-password", &uid);
        ASSERT_FALSE(sessid.empty());
        const auto started = calls.Call("tracking.startGame", sessid, Json{{"version", "1.0"}});
        ASSERT_EQ(started.status, 200) << started.body;
        psid = std::to_string(started.json()["psid"].get<int>());
    }

    SignedCall::Result Save(const std::string& session, const std::string& text) {
        return calls.Call("tracking.saveState", session,
                          Json{{"psid", psid}, {"state", Json{{"data", text}}}, {"format", "1"}});
    }

    ServiceHarness service{GetParam()};
    SignedCall calls{service.url(), service.config.apiKey, service.config.domain};
    ServiceHarness::People people;
    std::string sessid;
    std::string psid;
    int uid = 0;
};

TEST_P(RefusalTest, BrokenSignaturesAreRefused) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        int status;
        const char* error;
    };
    const std::vector<Case> cases{
        {"wrong hash", [](Json& body) { body["hash"] = std::string(64, 'a'); }, 401,
         "signature does not match"},
        {"missing hash", [](Json& body) { body.erase("hash"); }, 400, "no text member 'hash'"},
        {"another domain", [](Json& body) { body["domain_name"] = "elsewhere"; }, 401, "not this service's"},
        {"bad nonce", [](Json& body) { body["nonce"] = "ab!"; }, 400, "nonce"},
        {"missing session", [](Json& body) { body["sessid"] = "unknown"; }, 401, "expired or is unknown"},
    };
    for (const auto& test : cases) {
        Json body = calls.Body("tracking.listSaves", sessid, Json{{"uid", std::to_string(uid)}}, calls.now,
                               calls.FreshNonce());
        test.change(body);
        const auto result = calls.Post("tracking.listSaves", WebRequestBody::Write(body));
        EXPECT_EQ(result.status, test.status) << test.name;
        EXPECT_NE(result.error().find(test.error), std::string::npos) << test.name << ": " << result.body;
    }
}

TEST_P(RefusalTest, AKeyOtherThanTheServicesIsRefused) {
    SignedCall stranger(service.url(), "another-key", service.config.domain);
    const auto result = stranger.Call("tracking.listSaves", sessid, Json{{"uid", std::to_string(uid)}});
    EXPECT_EQ(result.status, 401);
    EXPECT_NE(result.error().find("signature does not match"), std::string::npos);
}

TEST_P(RefusalTest, StaleAndFutureTimeStampsAreRefused) {
    // The future side leaves a second for the clock ticking between signing and checking.
    for (const long long offset : {-301LL, 302LL}) {
        calls.now = service.now();
        const Json body = calls.Body("tracking.listSaves", sessid, Json{{"uid", std::to_string(uid)}},
                                     calls.now + offset, calls.FreshNonce());
        const auto result = calls.Post("tracking.listSaves", WebRequestBody::Write(body));
        EXPECT_EQ(result.status, 401) << offset;
        EXPECT_NE(result.error().find("time stamp is too far"), std::string::npos) << result.body;
    }
    calls.now = service.now();
    const Json edge = calls.Body("tracking.listSaves", sessid, Json{{"uid", std::to_string(uid)}},
                                 calls.now - 290, calls.FreshNonce());
    EXPECT_EQ(calls.Post("tracking.listSaves", WebRequestBody::Write(edge)).status, 200);
}

TEST_P(RefusalTest, AReplayedRequestIsRefusedEvenAfterARestart) {
    const std::string body = WebRequestBody::Write(
        calls.Body("tracking.saveState", sessid,
                   Json{{"psid", psid}, {"state", Json{{"data", "{\"general\":{}}"}}}, {"format", "1"}},
                   calls.now, calls.FreshNonce()));
    EXPECT_EQ(calls.Post("tracking.saveState", body).status, 200);
    const auto replayed = calls.Post("tracking.saveState", body);
    EXPECT_EQ(replayed.status, 401);
    EXPECT_NE(replayed.error().find("received before"), std::string::npos);

    service.server->Stop();
    Classroom::ClassroomServer restarted(service.config, *service.store);
    ASSERT_TRUE(restarted.Bind());
    restarted.Start();
    SignedCall again(restarted.url(), service.config.apiKey, service.config.domain);
    EXPECT_EQ(again.Post("tracking.saveState", body).status, 401);
}

TEST_P(RefusalTest, AnotherUsersGameAndPlaySessionAreRefused) {
    ASSERT_EQ(Save(sessid, "{\"general\":{}}").status, 200);
    const auto gsid = service.store->ListSaves(people.student.id).at(0).gsid;

    ASSERT_TRUE(std::holds_alternative<Classroom::Roster::Created>(
        service.roster->AddStudent(people.schoolClass.code, "eve", "Eve", "eve-password")));
    int eveUid = 0;
    const std::string eve = calls.Login("eve", "eve-password", &eveUid);
    const auto resume =
        calls.Call("tracking.resumeGame", eve, Json{{"gsid", std::to_string(gsid)}, {"version", "1.0"}});
    EXPECT_EQ(resume.status, 403);
    EXPECT_NE(resume.error().find("not one of yours"), std::string::npos);
    EXPECT_EQ(Save(eve, "{\"stolen\":true}").status, 403);
    EXPECT_EQ(calls.Call("tracking.listSaves", eve, Json{{"uid", std::to_string(uid)}}).status, 403);
    EXPECT_EQ(service.store->GameState(gsid), "{\"general\":{}}");
}

TEST_P(RefusalTest, AnIdleSessionExpires) {
    service.Advance(service.config.sessionIdle + 1);
    calls.now = service.now();
    const auto result = calls.Call("tracking.listSaves", sessid, Json{{"uid", std::to_string(uid)}});
    EXPECT_EQ(result.status, 401);
    EXPECT_NE(result.error().find("expired"), std::string::npos);
    EXPECT_EQ(service.db.Count("SELECT 1 FROM sessions WHERE user_id = $1", {std::to_string(uid)}), 0);
}

TEST_P(RefusalTest, SigningInAgainNeedsNoLiveSession) {
    service.Advance(service.config.sessionIdle + 1);
    calls.now = service.now();
    const auto result =
        calls.Call("user.login", sessid, Json{{"username", "ada"}, {"password", "student-password"}});
    EXPECT_EQ(result.status, 200) << result.body;
    EXPECT_NE(result.json()["sessid"], sessid);
}

TEST_P(RefusalTest, AnOversizedBodyIsRefusedUnread) {
    const auto result = Save(sessid, std::string(service.config.maxBodyBytes + 10, 'x'));
    EXPECT_EQ(result.status, 413);
    EXPECT_NE(result.error().find("larger than this service accepts"), std::string::npos) << result.body;
}

TEST_P(RefusalTest, MalformedRequestsGetAClearReply) {
    struct Case {
        const char* method;
        std::string body;
        int status;
        const char* error;
    };
    const std::vector<Case> cases{
        {"tracking.saveState", "{\"hash\": ", 400, "not a JSON object"},
        {"tracking.saveState", "[1, 2]", 400, "not a JSON object"},
        {"tracking.nothing", "{}", 404, "no method"},
    };
    for (const auto& test : cases) {
        const auto result = calls.Post(test.method, test.body);
        EXPECT_EQ(result.status, test.status) << test.body;
        EXPECT_NE(result.error().find(test.error), std::string::npos) << result.body;
    }
    struct ArgumentCase {
        const char* method;
        Json args;
        const char* error;
    };
    const std::vector<ArgumentCase> arguments{
        {"tracking.saveState", Json{{"psid", "x"}, {"state", Json{{"data", "{}"}}}, {"format", "1"}},
         "'psid'"},
        {"tracking.saveState", Json{{"psid", psid}, {"state", "flat"}, {"format", "1"}}, "'state'"},
        {"tracking.completeGame", Json{{"psid", psid}, {"score", "lots"}, {"stats", Json::array()}},
         "'score'"},
        {"tracking.saveStats",
         Json{{"psid", psid}, {"stats", Json::array({Json{{"sid", "999"}, {"value", "1"}}})}},
         "no statistic 999"},
        {"tracking.registerStats", Json{{"stats", Json::array({Json{{"adminName", "X"}}})}}, "'statType'"},
        {"user.login", Json{{"username", 5}}, "'username'"},
    };
    for (const auto& test : arguments) {
        const auto result = calls.Call(test.method, sessid, test.args);
        EXPECT_EQ(result.status, 400) << test.method;
        EXPECT_NE(result.error().find(test.error), std::string::npos) << test.method << ": " << result.body;
    }
}

TEST_P(RefusalTest, RepeatedWrongPasswordsLockTheAccountForAWhile) {
    for (int i = 0; i < service.config.loginFailuresPerAccount; ++i) {
        EXPECT_EQ(calls.Call("user.login", calls.Connect(), Json{{"username", "ada"}, {"password", "guess"}})
                      .status,
                  401);
    }
    const auto locked = calls.Call("user.login", calls.Connect(),
                                   Json{{"username", "ada"}, {"password", "student-password"}});
    EXPECT_EQ(locked.status, 429);
    EXPECT_NE(locked.error().find("Too many failed sign-ins"), std::string::npos);

    service.Advance(service.config.loginLockout);
    calls.now = service.now();
    EXPECT_FALSE(calls.Login("ada", "student-password").empty());
}

TEST_P(RefusalTest, TrackingNeedsASignedInUser) {
    const auto result = calls.Call("tracking.startGame", calls.Connect(), Json{{"version", "1.0"}});
    EXPECT_EQ(result.status, 403);
    EXPECT_NE(result.error().find("Sign in first"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Backends, RefusalTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& info) { return TestDatabase::Name(info.param); });

} // namespace
