/*
 * Checks where a game is saved to and loaded from: the anonymous local slot, the signed-in user's
 * local slot, the web service or the partner page. OnlineWorld holds the session, the store, the
 * clients and the save manager, while TestWebService answers as the server and can be scripted to
 * fail or delay. Operations finish later through a pair of callbacks, so a test has to run the
 * world until one reports. Remote tests first load the configuration, connect, log in and start a
 * game, in that order.
 */
#include "support/OnlineWorld.h"
#include "support/TestWebService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Reply = TestWebService::Reply;

// Builds the text with a real session, so it has the format LoadGame reads. The uid and time stamp
// steer the choice between two copies, and the turn number tells afterwards which copy was loaded.
std::string SaveText(int uid, const std::string& timeStamp, int turn) {
    GameSession session;
    session.Reset();
    session.setUid(uid);
    session.setTimeStamp(timeStamp);
    session.setCurrentTurn(turn);
    return session.Save();
}

// An ASSERT that fails in here leaves only this helper, not the calling test. The new game
// accounts for one tracking/startGame request, which tests that count requests must include.
void SignIn(OnlineWorld& world) {
    ASSERT_TRUE(world.LoadConfig());
    ASSERT_TRUE(world.Connect());
    ASSERT_TRUE(world.Login("ann", "secret-pass"));
    ASSERT_TRUE(world.StartNewGame());
}

// Takes the operation as a pointer to member, so saving, loading, starting and clearing all go
// through the same checks.
Outcome Perform(OnlineWorld& world,
                void (SaveManager::*operation)(SaveManager::Callback, SaveManager::Callback)) {
    Outcome outcome;
    (world.saves->*operation)(outcome.ok(), outcome.fail());
    EXPECT_TRUE(world.RunUntilReported(outcome));
    // Keeps running after the first report, so that a callback wrongly called twice shows up in
    // the count.
    world.RunSeconds(0.25f);
    EXPECT_EQ(outcome.reports(), 1);
    return outcome;
}

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override { service.AddUser("ann", "secret-pass", 7, "Ann"); }
    // Fails a test whose requests the service refused, even when the test itself did not look. The
    // text after << is evaluated only on failure, when the list has a first entry.
    void TearDown() override { EXPECT_TRUE(service.rejections().empty()) << service.rejections().front(); }

    TestWebService service;
};

TEST_F(SaveManagerTest, WithNobodySignedInTheGameGoesToTheAnonymousSlot) {
    OnlineWorld world(service);
    ASSERT_TRUE(world.LoadConfig());
    world.session->Reset();
    world.session->setCurrentTurn(3);
    EXPECT_FALSE(world.saves->hasSave());

    EXPECT_EQ(Perform(world, &SaveManager::SaveGame).successes, 1);
    EXPECT_TRUE(world.Logged(
        "SaveManager.SaveGame: User is NOT logged in, saving to local slot 1 (anonymous user)."));
    EXPECT_EQ(world.playtimeUpdates, 1);
    EXPECT_EQ(world.session->uid(), 0);
    EXPECT_TRUE(world.saves->hasSave());
    EXPECT_EQ(world.store.Get(SaveManager::ANONYMOUS_USER_KEY), world.session->Save());
    EXPECT_FALSE(world.store.Has(SaveManager::LOGGED_IN_USER_KEY));

    // Wipes the turn from memory, so the 3 found after loading can only come from the store.
    world.session->Reset();
    EXPECT_EQ(Perform(world, &SaveManager::LoadGame).successes, 1);
    EXPECT_TRUE(world.Logged("SaveManager.Load: Local game loaded."));
    EXPECT_EQ(world.session->currentTurn(), 3);
    // Neither the save nor the load may contact the server when nobody is signed in.
    EXPECT_TRUE(service.received().empty());
}

TEST_F(SaveManagerTest, ADamagedLocalSaveFailsAndIsKept) {
    OnlineWorld world(service);
    // JSON cut off in the middle. The load must fail without deleting it, so the player's data
    // stays in the slot.
    world.store.Set(SaveManager::ANONYMOUS_USER_KEY, "{\"general\":");
    EXPECT_EQ(Perform(world, &SaveManager::LoadGame).failures, 1);
    EXPECT_TRUE(world.Logged("SaveManager.Load: The local save in slot 'anon' could not be read."));
    EXPECT_EQ(world.store.Get(SaveManager::ANONYMOUS_USER_KEY), "{\"general\":");

    // An absent save also fails, but with a message of its own, so the log tells it from a damaged
    // one.
    world.store.Delete(SaveManager::ANONYMOUS_USER_KEY);
    EXPECT_EQ(Perform(world, &SaveManager::LoadGame).failures, 1);
    EXPECT_TRUE(world.Logged("SaveManager.Load: There is no local save to load!"));
}

TEST_F(SaveManagerTest, NewLocalGameKeepsTheMuteSetting) {
    OnlineWorld world(service);
    world.session->Reset();
    world.session->setMuted(true);
    world.session->setCurrentTurn(5);
    // This is not a readable save. Starting a new game deletes the slot without needing to parse
    // it.
    world.store.Set(SaveManager::ANONYMOUS_USER_KEY, "old");
    EXPECT_EQ(Perform(world, &SaveManager::NewGame).successes, 1);
    EXPECT_TRUE(world.Logged("SaveManager.NewGame: Started new local game."));
    EXPECT_TRUE(world.session->muted());
    // The turn goes from 5 to -1 while the mute setting carries over: a new game resets the play
    // state but keeps this setting.
    EXPECT_EQ(world.session->currentTurn(), -1);
    EXPECT_FALSE(world.store.Has(SaveManager::ANONYMOUS_USER_KEY));
}

TEST_F(SaveManagerTest, ASignedInGameIsSavedRemotelyWithALocalCopy) {
    OnlineWorld world(service);
    SignIn(world);
    world.session->Reset();
    EXPECT_EQ(Perform(world, &SaveManager::SaveGame).successes, 1);
    EXPECT_TRUE(
        world.Logged("SaveManager.SaveGame: User is logged in, attempting to send save to server..."));
    EXPECT_TRUE(world.Logged("SaveManager.Save: Tarrow game saved."));
    // Saving stamps the session with the signed-in user's uid, which a later load compares with
    // the current user.
    EXPECT_EQ(world.session->uid(), 7);
    const auto local = world.store.Get(SaveManager::LOGGED_IN_USER_KEY);
    ASSERT_TRUE(local.has_value());
    // The server and the local slot must hold the same text, or a later comparison of the two
    // copies would mean nothing.
    EXPECT_EQ(service.saveData(500), local);
    EXPECT_FALSE(world.store.Has(SaveManager::ANONYMOUS_USER_KEY));
}

TEST_F(SaveManagerTest, AFailedRemoteSaveKeepsTheLocalCopy) {
    OnlineWorld world(service);
    SignIn(world);
    world.session->Reset();
    // Only the server half fails. The operation counts as failed, yet the local copy is written,
    // so progress survives.
    service.Script("tracking/saveState", Reply::Status(500));
    EXPECT_EQ(Perform(world, &SaveManager::SaveGame).failures, 1);
    EXPECT_TRUE(world.Logged("SaveManager.Save: Failed to save Tarrow game."));
    EXPECT_TRUE(world.store.Has(SaveManager::LOGGED_IN_USER_KEY));
}

TEST_F(SaveManagerTest, ALostConnectionSavesToTheUserSlotAndALogoutToTheAnonymousOne) {
    OnlineWorld world(service);
    SignIn(world);
    world.session->Reset();
    // Disconnecting drops the connection but keeps the knowledge of who was signed in, so the save
    // goes to the user's slot and counts as a success without a request.
    world.web->Disconnect();
    EXPECT_EQ(Perform(world, &SaveManager::SaveGame).successes, 1);
    EXPECT_TRUE(world.Logged(
        "SaveManager.SaveGame: User was PREVIOUSLY logged in, saving to local slot 2 (logged in user)."));
    EXPECT_TRUE(world.store.Has(SaveManager::LOGGED_IN_USER_KEY));
    EXPECT_FALSE(world.store.Has(SaveManager::ANONYMOUS_USER_KEY));
    EXPECT_EQ(service.count("tracking/saveState"), 0);

    // Logging out forgets the user, unlike disconnecting, so the same operation now picks the
    // anonymous slot and stamps uid 0.
    world.web->Logout();
    EXPECT_EQ(Perform(world, &SaveManager::SaveGame).successes, 1);
    EXPECT_TRUE(world.store.Has(SaveManager::ANONYMOUS_USER_KEY));
    EXPECT_EQ(world.session->uid(), 0);
}

TEST_F(SaveManagerTest, RemoteLoadIsReconciledWithTheLocalCopyByUserAndTime) {
    // The remote copy is the same in each row: uid 7, 10:00:00, turn 1. Local copies have turn 2,
    // so the turn shows which one won. The local copy wins only with the same uid and a strictly
    // later time: 10:00:01 wins, an equal 10:00:00 loses. Another user's copy loses although it is
    // an hour newer, and an unreadable one is passed over.
    const struct {
        std::string name;
        std::optional<std::string> local;
        int turn;
        std::string logged;
    } cases[] = {
        {"no local copy", std::nullopt, 1, "SaveManager.Load: Remote Tarrow game loaded."},
        {"local one second newer", SaveText(7, "2026-05-01 10:00:01", 2), 2,
         "SaveManager.LoadGame: Local game is newer, local game loaded!"},
        {"same second", SaveText(7, "2026-05-01 10:00:00", 2), 1,
         "SaveManager.Load: Remote game is newer, remote game loaded!"},
        {"local older", SaveText(7, "2026-05-01 09:59:59", 2), 1,
         "SaveManager.Load: Remote game is newer, remote game loaded!"},
        {"another user's copy", SaveText(9, "2026-05-01 11:00:00", 2), 1,
         "SaveManager.LoadGame: uid of local game does not match current user! Loaded remote game."},
        {"damaged local copy", std::string("garbage"), 1, "SaveManager.Load: Remote Tarrow game loaded."},
    };
    for (const auto& c : cases) {
        // Each row gets its own service and world, so a log line or stored copy from one row
        // cannot satisfy the next.
        TestWebService remote;
        remote.AddUser("ann", "secret-pass", 7, "Ann");
        remote.AddSave(7, {41, 5, SaveText(7, "2026-05-01 10:00:00", 1)});
        OnlineWorld world(remote);
        SignIn(world);
        Outcome listed;
        // The client learns of a remote save only from this list; without it LoadGame would find
        // nothing to load.
        world.web->CheckForSaves(listed.ok(), listed.fail());
        ASSERT_TRUE(world.RunUntilReported(listed));
        ASSERT_TRUE(world.saves->hasSave()) << c.name;
        if (c.local) {
            world.store.Set(SaveManager::LOGGED_IN_USER_KEY, *c.local);
        }
        EXPECT_EQ(Perform(world, &SaveManager::LoadGame).successes, 1) << c.name;
        EXPECT_EQ(world.session->currentTurn(), c.turn) << c.name;
        EXPECT_TRUE(world.Logged(c.logged)) << c.name;
        // The uid comparison is expected in the log only where a local copy exists and could be
        // read.
        if (c.local && c.name != "damaged local copy") {
            EXPECT_TRUE(world.Logged(
                "SaveManager.LoadGame: LOCAL-UID=" + std::to_string(c.name == "another user's copy" ? 9 : 7) +
                " | CURRENT-UID=7"))
                << c.name;
        }
    }
}

TEST_F(SaveManagerTest, RemoteLoadFailures) {
    OnlineWorld world(service);
    SignIn(world);
    // No list has been fetched yet, so the load fails for want of a save. The second half has a
    // save listed but lets the request for it fail, which is logged differently.
    EXPECT_EQ(Perform(world, &SaveManager::LoadGame).failures, 1);
    EXPECT_TRUE(world.Logged("SaveManager.Load: There is no remote Tarrow save to load!"));

    service.AddSave(7, {41, 5, SaveText(7, "2026-05-01 10:00:00", 1)});
    Outcome listed;
    world.web->CheckForSaves(listed.ok(), listed.fail());
    ASSERT_TRUE(world.RunUntilReported(listed));
    service.Script("tracking/resumeGame", Reply::Status(500));
    EXPECT_EQ(Perform(world, &SaveManager::LoadGame).failures, 1);
    EXPECT_TRUE(world.Logged("SaveManager.Load: Failed to load remote game!"));
}

TEST_F(SaveManagerTest, NewAndClearedRemoteGames) {
    OnlineWorld world(service);
    SignIn(world);
    world.session->Reset();
    world.session->setMuted(true);
    world.store.Set(SaveManager::LOGGED_IN_USER_KEY, "copy");
    EXPECT_EQ(Perform(world, &SaveManager::NewGame).successes, 1);
    EXPECT_TRUE(world.Logged("SaveManager.NewGame: Starting new remote Tarrow game..."));
    EXPECT_TRUE(world.Logged("SaveManager.NewGame: New remote game started."));
    EXPECT_TRUE(world.session->muted());
    EXPECT_FALSE(world.store.Has(SaveManager::LOGGED_IN_USER_KEY));
    // One request came from SignIn and one from NewGame.
    EXPECT_EQ(service.count("tracking/startGame"), 2);

    world.session->setCurrentTurn(4);
    EXPECT_EQ(Perform(world, &SaveManager::ClearGame).successes, 1);
    EXPECT_TRUE(world.Logged("SaveManager.ClearGame: Clearing remote Tarrow game..."));
    EXPECT_TRUE(world.Logged("SaveManager.ClearGame: Cleared remote game."));
    EXPECT_FALSE(world.web->hasSave());
    // Clearing removes the remote save but leaves the running session alone, so the turn stays at
    // 4.
    EXPECT_EQ(world.session->currentTurn(), 4);

    service.Script("tracking/startGame", Reply::Status(500));
    EXPECT_EQ(Perform(world, &SaveManager::ClearGame).failures, 1);
    EXPECT_TRUE(world.Logged("SaveManager.ClearGame: Failed to clear remote game."));
    // A scripted reply serves one request, so it has to be set again. Both operations go through
    // tracking/startGame, hence the same path for each.
    service.Script("tracking/startGame", Reply::Status(500));
    EXPECT_EQ(Perform(world, &SaveManager::NewGame).failures, 1);
    EXPECT_TRUE(world.Logged("SaveManager.NewGame: Failed to start new remote game."));
}

TEST_F(SaveManagerTest, ClearingALocalGameLeavesTheSession) {
    OnlineWorld world(service);
    world.session->Reset();
    world.session->setCurrentTurn(4);
    world.store.Set(SaveManager::ANONYMOUS_USER_KEY, "old");
    EXPECT_EQ(Perform(world, &SaveManager::ClearGame).successes, 1);
    EXPECT_TRUE(world.Logged("SaveManager.ClearGame: Cleared local game."));
    EXPECT_FALSE(world.store.Has(SaveManager::ANONYMOUS_USER_KEY));
    // As with a remote game, clearing touches the stored save and not the session in memory.
    EXPECT_EQ(world.session->currentTurn(), 4);
}

TEST_F(SaveManagerTest, AnOperationUnderWayRefusesTheNextOne) {
    OnlineWorld world(service);
    SignIn(world);
    world.session->Reset();
    // Holds the save on the wire for 300 ms, long enough for the refused calls below to arrive
    // while it is busy.
    service.Script("tracking/saveState", Reply::Delay(300));
    Outcome first;
    world.saves->SaveGame(first.ok(), first.fail());
    EXPECT_TRUE(world.saves->isBusy());

    const struct {
        void (SaveManager::*operation)(SaveManager::Callback, SaveManager::Callback);
        std::string logged;
    } refused[] = {
        {&SaveManager::SaveGame, "SaveManager.SaveGame: Busy!"},
        {&SaveManager::NewGame, "SaveManager.NewGame: Busy!"},
        {&SaveManager::LoadGame, "SaveManager.LoadGame: Busy!"},
        {&SaveManager::ClearGame, "SaveManager.ClearGame: Busy!"},
    };
    // Shared by the four refused calls, so a callback from any of them would show up in the final
    // count.
    Outcome second;
    for (const auto& r : refused) {
        (world.saves->*r.operation)(second.ok(), second.fail());
        EXPECT_TRUE(world.Logged(r.logged)) << r.logged;
    }
    ASSERT_TRUE(world.RunUntilReported(first));
    world.RunSeconds(0.5f);
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(second.reports(), 0);
    EXPECT_FALSE(world.saves->isBusy());
    // A single request proves that the refused SaveGame was dropped and not queued for later.
    EXPECT_EQ(service.count("tracking/saveState"), 1);
}

TEST_F(SaveManagerTest, ThePartnerTargetNeedsTheLoginPromotionOff) {
    OnlineWorld world(service);
    // The page's answers are called directly on the connector, which is then enabled, logged in
    // and holding a save at turn 6, without a page.
    world.partner->Init_Success("true");
    world.partner->Login_Success();
    world.partner->GetSaves_Success(SaveText(0, "2026-05-01 10:00:00", 6));

    // As shipped, the promotion flag stays set, so a partner-hosted player still plays locally.
    EXPECT_FALSE(world.saves->hasSave());
    world.web->setDisplayLoginPromo(false);
    EXPECT_TRUE(world.saves->hasSave());
    EXPECT_EQ(Perform(world, &SaveManager::LoadGame).successes, 1);
    EXPECT_TRUE(world.Logged("SaveManager.Load: Successfully loaded remote Lumenpad game!"));
    EXPECT_EQ(world.session->currentTurn(), 6);

    // The empty marker replaces the loaded data, so the partner target now has nothing to load and
    // the operation fails.
    world.partner->GetSaves_Success(LumenpadConnector::EMPTY_SAVE);
    EXPECT_EQ(Perform(world, &SaveManager::LoadGame).failures, 1);
    EXPECT_TRUE(world.Logged("SaveManager.Load: There is no remote Lumenpad save to load!"));
}

} // namespace
