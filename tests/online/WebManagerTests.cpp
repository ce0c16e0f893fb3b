/*
 * Exercises the web client against a test service: configuration, connecting, login, saves,
 * statistics, heartbeat and the handling of bad replies. A call is signed, waits its turn if
 * another is under way, travels through the HTTP client and ends in a success or failure callback,
 * which Outcome counts while the world is run. Tests look at both ends: the client's state and
 * log, and the requests the service recorded. The usual order is LoadConfig, Connect, Login and
 * StartNewGame, and later calls rely on the session this sets up.
 */
#include "support/OnlineWorld.h"
#include "support/TestWebService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using Json = TestWebService::Json;
using Reply = TestWebService::Reply;

class WebManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A refused request fails the test by default. The test with a wrong key sets
        // expectRejections, because there the refusal is the expected result.
        if (!expectRejections) {
            EXPECT_TRUE(service.rejections().empty()) << service.rejections().front();
        }
    }

    // Configured, connected and signed in as Ann (uid 7), with a play session.
    OnlineWorld& SignedIn(OnlineWorld& world) {
        // EXPECT is used because ASSERT works only in functions returning void. A failed step is
        // recorded and the later steps still run.
        EXPECT_TRUE(world.LoadConfig());
        EXPECT_TRUE(world.Connect());
        EXPECT_TRUE(world.Login("ann", "secret-pass"));
        EXPECT_TRUE(world.StartNewGame());
        return world;
    }

    // Signed in, with the statistics registered.
    bool SignedInWithStats(OnlineWorld& world) {
        SignedIn(world);
        Outcome registered;
        world.web->RegisterStats(registered.ok(), registered.fail());
        // Returns the result instead of asserting it, so the calling test can stop with its own
        // ASSERT_TRUE.
        return world.RunUntilReported(registered) && registered.successes == 1;
    }

    // Parses the newest request to the path. If there was none, the result is a null value, since
    // there is no body to parse.
    Json LastBody(const std::string& path) {
        const auto calls = service.received(path);
        return calls.empty() ? Json() : Json::parse(calls.back().body);
    }

    TestWebService service;
    bool expectRejections = false;

    void SetUp() override {
        service.AddUser("ann", "secret-pass", 7, "Ann");
        // The last argument makes Ben an unverified user; his login is accepted but must not be
        // remembered.
        service.AddUser("ben", "other-pass", 8, "Ben", false);
    }
};

TEST_F(WebManagerTest, ConfigurationIsReadAndTheKeyNeverLogged) {
    OnlineWorld world(service);
    ASSERT_TRUE(world.LoadConfig());

    EXPECT_TRUE(world.LoggedContaining("WebManager: Requesting config from " + world.dataFolder.string() +
                                       "/WebConfig.json"));
    EXPECT_TRUE(world.LoggedContaining("WebManager: LoadConfig Success!"));
    // The log shows a placeholder for the key. The next check makes sure the key itself does not
    // appear as well.
    EXPECT_TRUE(world.LoggedContaining("(hidden)"));
    EXPECT_FALSE(world.LoggedContaining(service.options().apiKey));
    ASSERT_EQ(world.web->stats().size(), 4u);
    EXPECT_EQ(world.web->stats().at("Bills Signed Correctly").statType, "count");
    EXPECT_EQ(world.web->stats().at("Focus Issue").statType, "enum");
    // An sid of -1 stands until registration supplies the service's own id.
    EXPECT_EQ(world.web->stats().at("Focus Issue").sid, "-1");
}

TEST_F(WebManagerTest, BrokenConfigurationReportsFailureWithTheReason) {
    // Each row breaks one thing: no content, no valid JSON, a missing member, a member of the
    // wrong type, an unknown stat type. The logged text names the reason, so a configuration
    // mistake can be found from the log alone. The empty file is reported in the wording used for
    // an empty server reply.
    const struct {
        std::optional<std::string> text;
        std::string logged;
    } cases[] = {
        {"", "Connect failed: Empty response from server."},
        {"{ not json", "Config failed to load: WebConfig.json: the file is not a JSON object"},
        {R"({"domain":"d","cookie":"c"})",
         "Config failed to load: WebConfig.json: member 'url' is missing or not a text"},
        {R"({"domain":"d","cookie":"c","url":"u","apiKey":5})",
         "Config failed to load: WebConfig.json: member 'apiKey' is not a text"},
        {R"({"domain":"d","cookie":"c","url":"u","stats":[{"name":"X","type":"Bogus"}]})",
         "Config failed to load: WebConfig.json: stats entry 0 needs a 'name' and a 'type' of Count, Enum or "
         "Serializable"},
    };
    for (const auto& c : cases) {
        OnlineWorld::Options options;
        options.configText = c.text;
        OnlineWorld world(service, options);
        Outcome outcome;
        world.web->LoadConfig(outcome.ok(), outcome.fail());
        ASSERT_TRUE(world.RunUntilReported(outcome));
        // Runs on after the report, so that a failure followed by a late success or a second
        // failure would be caught.
        world.RunSeconds(0.5f);
        EXPECT_EQ(outcome.failures, 1) << c.logged;
        EXPECT_EQ(outcome.successes, 0) << c.logged;
        EXPECT_TRUE(world.Logged(c.logged)) << c.logged;
    }
}

TEST_F(WebManagerTest, MissingConfigurationFileFails) {
    OnlineWorld world(service);
    // The world has its configuration file in place after construction, so it is removed only now,
    // before LoadConfig reads it.
    std::filesystem::remove(world.dataFolder / "WebConfig.json");
    Outcome outcome;
    world.web->LoadConfig(outcome.ok(), outcome.fail());
    ASSERT_TRUE(world.RunUntilReported(outcome));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(world.LoggedContaining("Config failed to load: Cannot read"));
}

TEST_F(WebManagerTest, ConnectOpensASessionAndRefusesASecondConnect) {
    OnlineWorld world(service);
    int connected = 0;
    auto subscription = world.web->onConnected.Subscribe([&connected] { ++connected; });
    ASSERT_TRUE(world.LoadConfig());
    ASSERT_TRUE(world.Connect());

    EXPECT_TRUE(world.web->isConnected());
    EXPECT_FALSE(world.web->isLoggedIn());
    EXPECT_EQ(connected, 1);
    const auto calls = service.received("system/connect");
    ASSERT_EQ(calls.size(), 1u);
    // The body is one zero byte, not an empty string, so the length of 1 has to be given
    // explicitly.
    EXPECT_EQ(calls[0].body, std::string(1, '\0'));
    // No session has been stored yet, so there is nothing to send as a cookie.
    EXPECT_EQ(calls[0].cookie, "");
    EXPECT_EQ(calls[0].contentType, "application/json");
    EXPECT_EQ(calls[0].accept, "application/json");

    Outcome second;
    world.web->Connect(second.ok(), second.fail());
    world.RunSeconds(0.5f);
    // A second Connect is refused through the log only. Neither callback runs, so a caller must
    // not wait for one.
    EXPECT_EQ(second.reports(), 0);
    EXPECT_TRUE(world.Logged("WebManger: already connected!"));
}

TEST_F(WebManagerTest, VerifiedLoginIsRememberedAndResumedByTheNextConnect) {
    {
        OnlineWorld world(service);
        int logins = 0;
        auto subscription = world.web->onLogin.Subscribe([&logins] { ++logins; });
        ASSERT_TRUE(world.LoadConfig());
        ASSERT_TRUE(world.Connect());
        ASSERT_TRUE(world.Login("ann", "secret-pass"));
        EXPECT_EQ(world.web->uid(), 7);
        EXPECT_TRUE(world.web->isVerified());
        EXPECT_EQ(logins, 1);
        // A verified login leaves the player's name and the session in the store; the next connect
        // reads the session from there.
        EXPECT_EQ(world.store.Get("player"), "Ann");
        ASSERT_TRUE(world.store.Get("session").has_value());
        // The store has been flushed as well, so the session does not depend on a later orderly
        // exit.
        EXPECT_GT(world.store.flushCount(), 0);
        EXPECT_FALSE(world.LoggedContaining("secret-pass"));

        // The next run connects with the remembered session and is signed in again.
        world.web->Disconnect();
        int relogins = 0;
        auto again = world.web->onLogin.Subscribe([&relogins] { ++relogins; });
        ASSERT_TRUE(world.Connect());
        // The uid comes back without a call to Login: the service recognises the session sent with
        // the connect, and onLogin is raised again.
        EXPECT_EQ(world.web->uid(), 7);
        EXPECT_EQ(relogins, 1);
        // The stored session travels as the configured cookie name, an equals sign, the session
        // and a semicolon.
        EXPECT_EQ(service.received("system/connect").back().cookie,
                  service.options().cookie + "=" + *world.store.Get("session") + ";");
    }
}

TEST_F(WebManagerTest, UnverifiedLoginSignsInForThisRunOnly) {
    OnlineWorld world(service);
    ASSERT_TRUE(world.LoadConfig());
    ASSERT_TRUE(world.Connect());
    ASSERT_TRUE(world.Login("ben", "other-pass"));
    EXPECT_EQ(world.web->uid(), 8);
    EXPECT_FALSE(world.web->isVerified());
    // The login itself works and sets uid 8, but neither session nor name is stored, so a later
    // run would not be signed in.
    EXPECT_FALSE(world.store.Has("session"));
    EXPECT_FALSE(world.store.Has("player"));
}

TEST_F(WebManagerTest, WrongPasswordFailsAndStaysConnected) {
    OnlineWorld world(service);
    ASSERT_TRUE(world.LoadConfig());
    ASSERT_TRUE(world.Connect());
    Outcome outcome;
    world.web->Login("ann", "typo-pass", outcome.ok(), outcome.fail());
    ASSERT_TRUE(world.RunUntilReported(outcome));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(world.web->uid(), 0);
    // A refused login is an answer from the server, not a lost connection, so the player can try
    // again without reconnecting.
    EXPECT_TRUE(world.web->isConnected());
    EXPECT_TRUE(world.LoggedContaining("WebManager: Login Failed: HTTP/1.1 401"));
    EXPECT_FALSE(world.LoggedContaining("typo-pass"));
}

TEST_F(WebManagerTest, PasswordsAreNotSentOverPlainHttpToAnotherMachine) {
    OnlineWorld::Options options;
    options.configText = R"({"domain":"d","cookie":"c","url":"http://192.0.2.1/","apiKey":"k"})";
    OnlineWorld world(service, options);
    ASSERT_TRUE(world.LoadConfig());
    // Sets the connected state by hand, because the configured address has no service behind it
    // and a real Connect could not succeed.
    world.web->setIsConnected(true);
    Outcome outcome;
    world.web->Login("ann", "secret-pass", outcome.ok(), outcome.fail());
    // Checked before any frame runs: the refusal comes from within Login itself, and the HTTP
    // client never receives the call.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(world.http->pendingCount(), 0u);
    EXPECT_FALSE(world.LoggedContaining("secret-pass"));
}

TEST_F(WebManagerTest, EveryCallIsSignedWithItsOwnNonce) {
    OnlineWorld world(service);
    SignedIn(world);
    Outcome first;
    // Two identical calls by the same user, so the difference in hash and nonce below cannot come
    // from different contents.
    Outcome second;
    world.web->CheckForSaves(first.ok(), first.fail());
    world.web->CheckForSaves(second.ok(), second.fail());
    // The second call waits for the first, so the world has to run until both have reported.
    ASSERT_TRUE(world.RunUntil([&] { return first.reports() + second.reports() == 2; }));
    EXPECT_EQ(first.successes + second.successes, 2);

    const auto calls = service.received("tracking/listSaves");
    ASSERT_EQ(calls.size(), 2u);
    const Json a = Json::parse(calls[0].body);
    const Json b = Json::parse(calls[1].body);
    EXPECT_NE(a["hash"], b["hash"]);
    EXPECT_NE(a["nonce"], b["nonce"]);
    EXPECT_EQ(a["uid"], "7");
    // The service recomputed every signature from the time stamp in the body and accepted it.
}

TEST_F(WebManagerTest, AWrongKeyIsRefusedByTheService) {
    expectRejections = true;
    OnlineWorld::Options options;
    options.apiKey = "not-the-key";
    OnlineWorld world(service, options);
    ASSERT_TRUE(world.LoadConfig());
    // Connecting works even with the wrong key; the first refusal comes from tracking/startGame.
    ASSERT_TRUE(world.Connect());
    Outcome outcome;
    world.web->StartNewGame(outcome.ok(), outcome.fail());
    ASSERT_TRUE(world.RunUntilReported(outcome));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(service.rejections(), std::vector<std::string>{"tracking/startGame: bad signature"});
    EXPECT_TRUE(world.LoggedContaining("StartNewGame failed: HTTP/1.1 400"));
}

TEST_F(WebManagerTest, CallsWaitInArrivalOrder) {
    OnlineWorld world(service);
    SignedIn(world);
    std::vector<std::string> order;
    // The delay keeps the first call on the wire while the next two are made, which forces them
    // into the queue.
    service.Script("tracking/listSaves", Reply::Delay(200));
    world.web->CheckForSaves([&] { order.push_back("listSaves"); },
                             [&] { order.push_back("listSaves failed"); });
    world.web->SaveGame(
        "{}",
        [&] {
            order.push_back("saveState");
            // A call made from a callback lines up behind those already waiting.
            world.web->CheckForSaves([&] { order.push_back("listSaves again"); }, nullptr);
        },
        nullptr);
    world.web->CompleteGame(
        12, [&] { order.push_back("completeGame"); }, nullptr);

    EXPECT_TRUE(world.Logged("tracking.listSaves already in progress! Queued tracking.saveState."));
    EXPECT_TRUE(world.Logged("tracking.listSaves already in progress! Queued tracking.completeGame."));
    ASSERT_TRUE(world.RunUntil([&] { return order.size() == 4; }));
    // The call made inside the saveState callback comes last: completeGame was already waiting,
    // and calls run in the order they were made.
    EXPECT_EQ(order, (std::vector<std::string>{"listSaves", "saveState", "completeGame", "listSaves again"}));
    EXPECT_FALSE(world.web->isRequestInProgress());
}

TEST_F(WebManagerTest, TheNewestSaveIsChosenFromTheWholeList) {
    OnlineWorld world(service);
    service.AddSave(7, {41, 5, "a"});
    // The middle entry has the largest second value, 9 against 5 and 7, so taking simply the first
    // or the last of the list would give the wrong gsid.
    service.AddSave(7, {42, 9, "b"});
    service.AddSave(7, {43, 7, "c"});
    SignedIn(world);
    Outcome outcome;
    world.web->CheckForSaves(outcome.ok(), outcome.fail());
    ASSERT_TRUE(world.RunUntilReported(outcome));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(world.web->gsid(), 42);
    EXPECT_TRUE(world.web->hasSave());
}

// Both an empty body and an empty list are valid answers meaning "no saves": the call succeeds and
// gsid stays at -1.
TEST_F(WebManagerTest, SaveListRepliesWithoutSaves) {
    for (const std::string body : {"", "[]"}) {
        OnlineWorld world(service);
        SignedIn(world);
        service.Script("tracking/listSaves", Reply::Body(body));
        Outcome outcome;
        world.web->CheckForSaves(outcome.ok(), outcome.fail());
        ASSERT_TRUE(world.RunUntilReported(outcome));
        EXPECT_EQ(outcome.successes, 1) << body;
        EXPECT_EQ(world.web->gsid(), -1);
    }
}

TEST_F(WebManagerTest, StartResumeAndSaveAGame) {
    OnlineWorld world(service);
    SignedIn(world);
    // SignedIn has already started a game, so a play session exists. There is still no saved game:
    // gsid stays at -1 until a list is fetched.
    const int psid = world.web->psid();
    EXPECT_NE(psid, -1);
    EXPECT_EQ(world.web->gsid(), -1);

    Outcome saved;
    // Contains quotes, escaped quotes and an escaped line break, so it only survives if it is
    // escaped again when it is placed in the request.
    const std::string text = "{\"general\":{\"uid\":\"7\", \"note\":\"a \\\"quoted\\\" line\\nand more\"}}";
    world.web->SaveGame(text, saved.ok(), saved.fail());
    ASSERT_TRUE(world.RunUntilReported(saved));
    EXPECT_EQ(saved.successes, 1);
    const Json body = LastBody("tracking/saveState");
    EXPECT_EQ(body["psid"], std::to_string(psid));
    EXPECT_EQ(body["format"], "1");
    // Parsing the request undoes the escaping, so the text must match exactly; a missing or
    // doubled escape would show here.
    EXPECT_EQ(body["state"]["data"], text);

    Outcome listed;
    // ResumeGame needs the gsid, which the client learns from this list and not from saving.
    world.web->CheckForSaves(listed.ok(), listed.fail());
    ASSERT_TRUE(world.RunUntilReported(listed));
    ASSERT_TRUE(world.web->hasSave());
    Outcome resumed;
    world.web->ResumeGame(resumed.ok(), resumed.fail());
    ASSERT_TRUE(world.RunUntilReported(resumed));
    EXPECT_EQ(resumed.successes, 1);
    EXPECT_EQ(world.web->loadedSaveData(), text);
    // Resuming opens a new play session, so a psid read before the call is out of date afterwards.
    EXPECT_NE(world.web->psid(), psid);
    EXPECT_EQ(LastBody("tracking/resumeGame")["version"], "1.0");
}

TEST_F(WebManagerTest, StatisticsAreRegisteredCollectedAndCommitted) {
    OnlineWorld world(service);
    SignedIn(world);
    // Without the service's ids a value cannot be sent, so it is refused and logged instead of
    // being kept for later.
    world.web->SetStat("Focus Issue", "Energy");
    EXPECT_TRUE(world.Logged("WebManager: Stats must be registered first!"));

    // Ids that are prefixes of each other must not mix up the values.
    service.Script("tracking/registerStats",
                   Reply::Body(R"({"War Resolved":"3","Focus Issue":4,"Bills Signed Correctly":1,
                                  "Bad Policy Lines Vetoed":12})"));
    Outcome registered;
    world.web->RegisterStats(registered.ok(), registered.fail());
    ASSERT_TRUE(world.RunUntilReported(registered));
    ASSERT_TRUE(world.web->areStatsRegistered());
    // The reply mixes a quoted id with bare numbers; both forms are accepted and kept as text.
    EXPECT_EQ(world.web->stats().at("Focus Issue").sid, "4");
    const Json registration = LastBody("tracking/registerStats")["stats"];
    ASSERT_EQ(registration.size(), 4u);
    // Registration sends the stat's name with its type in lower case, although the configuration
    // spells the type with a capital.
    EXPECT_EQ(registration[0], (Json{{"adminName", "War Resolved"}, {"statType", "enum"}}));
    EXPECT_EQ(registration[2], (Json{{"adminName", "Bills Signed Correctly"}, {"statType", "count"}}));

    world.web->SetStat("Bad Policy Lines Vetoed", "2");
    world.web->SetStat("Bills Signed Correctly", "3");
    world.web->SetStat("Focus Issue", "Deficit Reduction");
    // Setting a stat again replaces the pending value but keeps its place: this one is sent first,
    // with 5 and not 2.
    world.web->SetStat("Bad Policy Lines Vetoed", "5");
    // An unknown name is logged and ignored; it must not reach the commit below.
    world.web->SetStat("Nope", "1");
    EXPECT_TRUE(world.Logged("WebManager: Stat 'Nope' does not exist!"));

    Outcome committed;
    world.web->CommitStats(committed.ok(), committed.fail());
    ASSERT_TRUE(world.RunUntilReported(committed));
    EXPECT_EQ(committed.successes, 1);
    EXPECT_TRUE(world.Logged("WebManager: Committed stats!"));
    const auto calls = service.received("tracking/saveStats");
    ASSERT_EQ(calls.size(), 1u);
    // The raw text is compared, because order and form both matter: entries follow the order of
    // the first change, counts go out as bare numbers and enum values in quotes. The ids 12 and 1
    // share a first digit, so a search by partial match would put a value under the wrong one.
    EXPECT_NE(calls[0].body.find(R"("stats":[ {"sid":"12", "value":5}, {"sid":"1", "value":3}, )"
                                 R"({"sid":"4", "value":"Deficit Reduction"} ])"),
              std::string::npos)
        << calls[0].body;

    Outcome again;
    world.web->CommitStats(again.ok(), again.fail());
    world.RunSeconds(0.5f);
    // The successful commit emptied the pending list, so nothing is sent now and neither callback
    // is called.
    EXPECT_EQ(again.reports(), 0);
    EXPECT_TRUE(world.Logged("WebManager: No stats have changed!"));
}

TEST_F(WebManagerTest, FailedCommitKeepsThePendingValues) {
    OnlineWorld world(service);
    ASSERT_TRUE(SignedInWithStats(world));
    world.web->SetStat("Bills Signed Correctly", "3");

    // The scripted failure serves one request, so the retry below gets the service's normal
    // answer.
    service.Script("tracking/saveStats", Reply::Status(500));
    Outcome failed;
    world.web->CommitStats(failed.ok(), failed.fail());
    ASSERT_TRUE(world.RunUntilReported(failed));
    EXPECT_EQ(failed.failures, 1);
    EXPECT_TRUE(world.LoggedContaining("WebManager: Commit stats failed:HTTP/1.1 500"));

    Outcome retried;
    world.web->CommitStats(retried.ok(), retried.fail());
    ASSERT_TRUE(world.RunUntilReported(retried));
    EXPECT_EQ(retried.successes, 1);
    // The service recorded the failed attempt too, hence two entries; the second shows that the
    // value 3 was sent again without another SetStat.
    ASSERT_EQ(service.savedStats().size(), 2u);
    EXPECT_EQ(service.savedStats().back()[0]["value"], 3);
}

TEST_F(WebManagerTest, HeartbeatKeepsTheSessionAndSkipsWhileACallIsOnTheWire) {
    OnlineWorld world(service);
    Outcome noSession;
    world.web->Heartbeat(noSession.ok(), noSession.fail());
    // With no play session the heartbeat fails on the spot, before anything is sent.
    EXPECT_EQ(noSession.failures, 1);
    EXPECT_TRUE(world.Logged("Must have a valid psid!"));

    SignedIn(world);
    // The slow save keeps a call on the wire, so the heartbeat made meanwhile has something to
    // give way to.
    service.Script("tracking/saveState", Reply::Delay(300));
    Outcome saved;
    world.web->SaveGame("{}", saved.ok(), saved.fail());
    Outcome skipped;
    world.web->Heartbeat(skipped.ok(), skipped.fail());
    ASSERT_TRUE(world.RunUntilReported(saved));
    world.RunSeconds(0.5f);
    // A skipped heartbeat is neither queued nor reported. The call in progress already shows the
    // service that the client is alive.
    EXPECT_EQ(skipped.reports(), 0);
    EXPECT_EQ(service.count("tracking/heartbeat"), 0);

    world.web->setHeartbeatInterval(1);
    world.web->StartHeartbeat();
    // Waiting for two shows that the heartbeat repeats and is not a single call at the start.
    ASSERT_TRUE(world.RunUntil([&] { return service.count("tracking/heartbeat") == 2; }));
    const Json body = LastBody("tracking/heartbeat");
    EXPECT_EQ(body["psid"], std::to_string(world.web->psid()));
    // The time travels as text, like the psid, not as a number.
    EXPECT_TRUE(body["time"].is_string());
    EXPECT_TRUE(world.web->isConnected());
}

TEST_F(WebManagerTest, FailedHeartbeatStopsItAndDisconnects) {
    OnlineWorld world(service);
    SignedIn(world);
    int disconnected = 0;
    auto subscription = world.web->onDisconnected.Subscribe([&disconnected] { ++disconnected; });
    service.Script("tracking/heartbeat", Reply::Status(503));
    world.web->setHeartbeatInterval(1);
    world.web->StartHeartbeat();
    ASSERT_TRUE(world.RunUntil([&] { return world.Logged("Heartbeat failed!"); }));
    EXPECT_FALSE(world.web->isHeartbeatRunning());
    EXPECT_FALSE(world.web->isConnected());
    EXPECT_EQ(disconnected, 1);
    // Two more seconds at an interval of one second would bring further heartbeats if the timer
    // were still running; the count has to stay at 1.
    world.RunSeconds(2);
    EXPECT_EQ(service.count("tracking/heartbeat"), 1);

    // A heartbeat that gets through again marks the client connected.
    int connected = 0;
    auto back = world.web->onConnected.Subscribe([&connected] { ++connected; });
    Outcome retry;
    // Called while disconnected: a heartbeat needs a play session, and that outlives the lost
    // connection.
    world.web->Heartbeat(retry.ok(), retry.fail());
    ASSERT_TRUE(world.RunUntilReported(retry));
    EXPECT_EQ(retry.successes, 1);
    EXPECT_EQ(connected, 1);
}

TEST_F(WebManagerTest, EmptyRepliesFollowTheirMethodsRules) {
    // The methods read an empty reply in three ways. Heartbeat and registerStats take it as a lost
    // connection, startGame and resumeGame fail but stay connected, and saveState and completeGame
    // need no content and succeed. The two flags of each row express this, so a new method needs a
    // deliberate choice of both.
    const struct {
        std::string path;
        bool succeeds;
        bool losesConnection;
        std::string logged;
    } cases[] = {
        {"tracking/heartbeat", false, true, "Connect failed: Empty response from server."},
        {"tracking/registerStats", false, true, "Connect failed: Empty response from server."},
        {"tracking/startGame", false, false, "StartNewGame failed: Empty response from server."},
        {"tracking/resumeGame", false, false, "ResumeGame failed: Empty response from server."},
        {"tracking/saveState", true, false, ""},
        {"tracking/completeGame", true, false, "CompleteGame success."},
    };
    service.AddSave(7, {41, 5, "a"});
    for (const auto& c : cases) {
        OnlineWorld world(service);
        SignedIn(world);
        Outcome listed;
        // ResumeGame needs a listed save. Fetching the list in each row gives all the methods the
        // same starting state.
        world.web->CheckForSaves(listed.ok(), listed.fail());
        ASSERT_TRUE(world.RunUntilReported(listed));
        // Set only after signing in, because StartNewGame would otherwise use up the reply meant
        // for the row that tests it.
        service.Script(c.path, Reply::Body(""));
        Outcome outcome;
        if (c.path == "tracking/heartbeat") {
            world.web->Heartbeat(outcome.ok(), outcome.fail());
        } else if (c.path == "tracking/registerStats") {
            world.web->RegisterStats(outcome.ok(), outcome.fail());
        } else if (c.path == "tracking/startGame") {
            world.web->StartNewGame(outcome.ok(), outcome.fail());
        } else if (c.path == "tracking/resumeGame") {
            world.web->ResumeGame(outcome.ok(), outcome.fail());
        } else if (c.path == "tracking/saveState") {
            world.web->SaveGame("{}", outcome.ok(), outcome.fail());
        } else {
            world.web->CompleteGame(100, outcome.ok(), outcome.fail());
        }
        ASSERT_TRUE(world.RunUntilReported(outcome)) << c.path;
        EXPECT_EQ(outcome.successes, c.succeeds ? 1 : 0) << c.path;
        EXPECT_EQ(outcome.failures, c.succeeds ? 0 : 1) << c.path;
        // Losing the connection also ends the logged-in state, so this one check covers both kinds
        // of row.
        EXPECT_EQ(world.web->isLoggedIn(), !c.losesConnection) << c.path;
        if (!c.logged.empty()) {
            EXPECT_TRUE(world.Logged(c.logged)) << c.path;
        }
    }
}

TEST_F(WebManagerTest, EmptyLoginReplyIsALostConnection) {
    OnlineWorld world(service);
    ASSERT_TRUE(world.LoadConfig());
    ASSERT_TRUE(world.Connect());
    service.Script("user/login", Reply::Body(""));
    Outcome outcome;
    world.web->Login("ann", "secret-pass", outcome.ok(), outcome.fail());
    ASSERT_TRUE(world.RunUntilReported(outcome));
    EXPECT_EQ(outcome.failures, 1);
    // Unlike a wrong password, which keeps the connection, an empty answer to a login is taken as
    // a sign that the server is gone.
    EXPECT_FALSE(world.web->isConnected());
    EXPECT_TRUE(world.Logged("Connect failed: Empty response from server."));
}

TEST_F(WebManagerTest, HostileRepliesEndInTheFailureCallback) {
    // The brackets are balanced, 30000 opening and 30000 closing, so the difficulty is the depth
    // of the nesting and not a syntax error.
    std::string deep(30000, '[');
    deep += std::string(30000, ']');
    // The replies range from text that is not JSON to valid JSON with wrong types or with numbers
    // such as 99999999999, which is beyond a 32-bit integer. One is 204800 bytes long, and the
    // last two fail below the JSON level. Whatever arrives, the caller must get one failure, no
    // success and a free queue.
    const struct {
        std::string name;
        Reply reply;
    } replies[] = {
        {"garbage", Reply::Body("<html>Welcome to the hotel network</html>")},
        {"wrong type", Reply::Body(R"({"psid":"abc","sessid":7,"user":{"uid":[1]},"state":{"data":5}})")},
        {"out of range", Reply::Body(R"({"psid":99999999999,"user":{"uid":99999999999}})")},
        {"list of junk", Reply::Body(R"([{"gsid":"x","modifiedDate":null}])")},
        {"huge", Reply::Body(std::string(200 * 1024, 'x'))},
        {"deeply nested", Reply::Body(deep)},
        {"dropped", Reply::Drop()},
        {"server error", Reply::Status(500)},
    };
    for (const auto& r : replies) {
        OnlineWorld world(service);
        SignedIn(world);
        // The paths share one world, so each call also has to cope with the state left by the
        // failures before it. Connecting comes last because it needs a disconnect first.
        for (const std::string path : {"tracking/startGame", "tracking/resumeGame", "tracking/listSaves",
                                       "tracking/registerStats", "user/login", "system/connect"}) {
            service.Script(path, r.reply);
            Outcome outcome;
            if (path == "tracking/startGame") {
                world.web->StartNewGame(outcome.ok(), outcome.fail());
            } else if (path == "tracking/resumeGame") {
                world.web->ResumeGame(outcome.ok(), outcome.fail());
            } else if (path == "tracking/listSaves") {
                world.web->CheckForSaves(outcome.ok(), outcome.fail());
            } else if (path == "tracking/registerStats") {
                world.web->RegisterStats(outcome.ok(), outcome.fail());
            } else if (path == "user/login") {
                world.web->Login("ann", "secret-pass", outcome.ok(), outcome.fail());
            } else {
                // Connect refuses to run while connected and would then call nothing back, leaving
                // the wait below without a report.
                world.web->Disconnect();
                world.web->Connect(outcome.ok(), outcome.fail());
            }
            ASSERT_TRUE(world.RunUntilReported(outcome)) << r.name << " " << path;
            world.RunSeconds(0.25f);
            EXPECT_EQ(outcome.failures, 1) << r.name << " " << path;
            EXPECT_EQ(outcome.successes, 0) << r.name << " " << path;
            // A reply that fails must still release the queue, or the next path in this loop would
            // wait forever.
            EXPECT_FALSE(world.web->isRequestInProgress()) << r.name << " " << path;
        }
        // The last call was a failed connect, so the client must not claim a connection.
        EXPECT_FALSE(world.web->isConnected()) << r.name;
    }
}

TEST_F(WebManagerTest, ATimeoutFailsTheCallAndTheQueueMovesOn) {
    OnlineWorld::Options options;
    options.timeoutMs = 250;
    OnlineWorld world(service, options);
    SignedIn(world);
    // The reply comes after 700 ms and the client gives up after 250, so the call ends by timeout
    // and not by an answer.
    service.Script("tracking/startGame", Reply::Delay(700));
    Outcome timedOut;
    world.web->StartNewGame(timedOut.ok(), timedOut.fail());
    Outcome next;
    world.web->CheckForSaves(next.ok(), next.fail());
    // Waiting for the second call is enough: it is sent only once the first has ended.
    ASSERT_TRUE(world.RunUntil([&] { return next.reports() > 0; }));
    EXPECT_EQ(timedOut.failures, 1);
    EXPECT_EQ(next.successes, 1);
    EXPECT_TRUE(world.LoggedContaining("StartNewGame failed: Timeout was reached"));
}

TEST_F(WebManagerTest, CallsWithoutAConnectionFailAtOnce) {
    OnlineWorld world(service);
    ASSERT_TRUE(world.LoadConfig());
    Outcome saves;
    world.web->CheckForSaves(saves.ok(), saves.fail());
    Outcome stats;
    world.web->RegisterStats(stats.ok(), stats.fail());
    Outcome completed;
    world.web->CompleteGame(10, completed.ok(), completed.fail());
    // Read before any frame has run, so the failures must have been reported from within the
    // calls.
    EXPECT_EQ(saves.failures, 1);
    EXPECT_EQ(stats.failures, 1);
    EXPECT_EQ(completed.failures, 1);
    world.RunSeconds(0.5f);
    // Half a second later the service has still received nothing, so the calls were refused and
    // not merely put off.
    EXPECT_TRUE(service.received().empty());
}

TEST_F(WebManagerTest, CompleteGameReportsTheScore) {
    OnlineWorld world(service);
    SignedIn(world);
    world.web->Disconnect();
    Outcome outcome;
    // Made after Disconnect on purpose: a score is still delivered as long as the play session is
    // known, whereas the same call without a session fails.
    world.web->CompleteGame(1234, outcome.ok(), outcome.fail());
    ASSERT_TRUE(world.RunUntilReported(outcome));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(service.completedScores(), std::vector<std::string>{"1234"});
    const Json body = LastBody("tracking/completeGame");
    // Json::array makes the intended shape explicit: a list with one object in it, where nested
    // braces alone can be taken for the object itself.
    EXPECT_EQ(body["stats"], Json::array({Json{{"sid", "58"}, {"value", "Yes"}}}));
    EXPECT_TRUE(world.Logged("CompleteGame success."));
}

TEST_F(WebManagerTest, LogoutForgetsTheUser) {
    OnlineWorld world(service);
    service.AddSave(7, {41, 5, "a"});
    SignedIn(world);
    Outcome listed;
    // Gives the client a known save first, since otherwise the hasSave check after logging out
    // would pass without proving anything.
    world.web->CheckForSaves(listed.ok(), listed.fail());
    ASSERT_TRUE(world.RunUntilReported(listed));
    int logouts = 0;
    int disconnects = 0;
    auto a = world.web->onLogout.Subscribe([&logouts] { ++logouts; });
    auto b = world.web->onDisconnected.Subscribe([&disconnects] { ++disconnects; });
    world.web->Logout();
    EXPECT_EQ(logouts, 1);
    // Logging out also ends the connection, so code listening to both events is called twice, once
    // by each.
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(world.web->isLoggedIn());
    EXPECT_FALSE(world.web->hasSave());
    EXPECT_FALSE(world.store.Has("session"));
    EXPECT_FALSE(world.store.Has("player"));
}

} // namespace

namespace {

// Guards the moment between sending a commit and its reply. Clearing the whole pending list on
// success would lose the 4 that was set in between; only what was sent may be removed.
TEST_F(WebManagerTest, AValueSetWhileACommitIsOnTheWireStaysPending) {
    OnlineWorld world(service);
    ASSERT_TRUE(SignedInWithStats(world));

    world.web->SetStat("Bills Signed Correctly", "3");
    service.Script("tracking/saveStats", Reply::Delay(200));
    Outcome first;
    world.web->CommitStats(first.ok(), first.fail());
    // Set while the 3 is still on the wire, which the scripted delay of 200 ms makes sure of.
    world.web->SetStat("Bills Signed Correctly", "4");
    ASSERT_TRUE(world.RunUntilReported(first));

    Outcome second;
    world.web->CommitStats(second.ok(), second.fail());
    ASSERT_TRUE(world.RunUntilReported(second));
    ASSERT_EQ(service.savedStats().size(), 2u);
    // The first commit still carries 3: the later SetStat must not change a request that has
    // already been made.
    EXPECT_EQ(service.savedStats()[0][0]["value"], 3);
    EXPECT_EQ(service.savedStats()[1][0]["value"], 4);
}

// Ties the shipped configuration to the list of stat names, so that a name renamed or dropped on
// one side is noticed.
TEST_F(WebManagerTest, TheShippedConfigurationDefinesEveryReportedStat) {
    std::ifstream file(FT_SOURCE_DIR "/assets/WebConfig.json");
    ASSERT_TRUE(file) << "assets/WebConfig.json";
    OnlineWorld::Options options;
    // The shipped text is passed through the normal loader, so the test also fails if the file no
    // longer meets the loader's rules.
    options.configText = std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    OnlineWorld world(service, options);
    ASSERT_TRUE(world.LoadConfig());

    std::ifstream names(FT_SOURCE_DIR "/tests/fixtures/online/stat_names.txt");
    ASSERT_TRUE(names);
    int checked = 0;
    for (std::string name; std::getline(names, name);) {
        // Blank lines and lines starting with # are skipped and not counted.
        if (!name.empty() && name[0] != '#') {
            EXPECT_EQ(world.web->stats().count(name), 1u) << name;
            ++checked;
        }
    }
    // Keeps the loop from passing on an empty or shortened list. Adding or removing a name in the
    // fixture means changing this number too.
    EXPECT_EQ(checked, 12);
    EXPECT_EQ(world.web->stats().at("War Resolved On Turn").statType, "count");
    EXPECT_EQ(world.web->stats().at("Focus Supported").statType, "enum");
}

} // namespace
