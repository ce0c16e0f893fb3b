/*
 * Exercises the task lists of GameSession: the player's queue, the current task, the mailbox with
 * its waiting arrivals, and the batch of upcoming bills. The fixture loads a fixed content set
 * through CoreWorld, seeds the random generator and resets the session, so each test starts from
 * the same state. Tests then call the session and compare its lists, the events it raises and the
 * messages it logs. Task states link the parts, since a bill or letter marked Complete is no
 * longer drawn.
 */
#include "CoreWorld.h"

#include "platform/service/Log.h"
#include "platform/service/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class GameSessionTasksTest : public ::testing::Test {
protected:
    // The numbers matter to the tests below. There are ten bills over six departments: leaving out
    // the Energy issue gives eight, and leaving out Kids gives nine. Defense, Education and
    // Security have one bill each, so completing Def1 empties a department. Three wartime letters
    // face two peace letters, so replacements can run out. The function is static because it is
    // called while the fixture's members are still being initialized.
    static TestContent Content() {
        TestContent content;
        content.bills = {
            {"Def1", IssueType::Security, DepartmentType::Defense},
            {"Edu1", IssueType::Education, DepartmentType::Education},
            {"Ene1", IssueType::Energy, DepartmentType::Energy},
            {"Hea1", IssueType::Health, DepartmentType::Health},
            {"Sec1", IssueType::Security, DepartmentType::Security},
            {"Tre1", IssueType::Deficit, DepartmentType::Treasury},
            {"Hea2", IssueType::Health, DepartmentType::Health},
            {"Tre2", IssueType::Deficit, DepartmentType::Treasury},
            {"Ene2", IssueType::Energy, DepartmentType::Energy},
            {"Kid1", IssueType::Kids, DepartmentType::Health},
        };
        content.diplomacy = {{"War1", WarState::War},
                             {"War2", WarState::War},
                             {"War3", WarState::War},
                             {"Pea1", WarState::Peace},
                             {"Pea2", WarState::Peace}};
        content.military = {"Mil1", "Mil2", "Mil3"};
        return content;
    }

    void SetUp() override {
        Platform::Log::SetPrintToStandardError(false);
        // A fixed seed makes the random draws repeat from run to run.
        Platform::Random::Seed(7);
        session.Reset();
        // Subscribed after Reset, so logs starts without any messages from the reset.
        _log = Platform::Log::onMessage().Subscribe(
            [this](Platform::LogLevel, const std::string& text) { logs.push_back(text); });
    }
    void TearDown() override { Platform::Log::SetPrintToStandardError(true); }

    CoreWorld world{Content()};
    // Refers into world, so world has to be declared first.
    GameSession& session = world.session;
    std::vector<std::string> logs;

private:
    Platform::Subscription _log;
};

TEST_F(GameSessionTasksTest, QueueOperationsReportIdsIndicesAndLocations) {
    std::vector<std::tuple<std::string, int, std::optional<TaskLocation>>> added;
    std::vector<std::tuple<std::string, int, std::optional<TaskLocation>>> removed;
    auto a = session.onPlayerAddedTask.Subscribe(
        [&](const std::string& id, int index, std::optional<TaskLocation> at) {
            added.emplace_back(id, index, at);
        });
    auto r = session.onPlayerRemovedTask.Subscribe(
        [&](const std::string& id, int index, std::optional<TaskLocation> at) {
            removed.emplace_back(id, index, at);
        });

    // An index of -1 appends and 0 inserts at the front. Four appends put Mil1 at index 3, and
    // Hea1 then pushes every entry back by one.
    session.AddPlayerTask("Def1", -1);
    session.AddPlayerTask("Edu1", -1);
    session.AddPlayerTask("Ene1", -1);
    session.AddPlayerTask("Mil1", -1, TaskLocation::PaperWhiteHouse);
    session.AddPlayerTask("Hea1", 0);
    // The event carries the index where the task ended up, not the -1 that was passed in.
    EXPECT_EQ(std::get<1>(added[3]), 3);
    EXPECT_EQ(std::get<2>(added[3]), TaskLocation::PaperWhiteHouse);
    EXPECT_EQ(session.playerTasks(), (GameSession::IdList{"Hea1", "Def1", "Edu1", "Ene1", "Mil1"}));

    EXPECT_EQ(session.RemovePlayerTask("Edu1", TaskLocation::Queue3), 2);
    EXPECT_EQ(removed.back(), std::make_tuple(std::string("Edu1"), 2, std::optional(TaskLocation::Queue3)));
    // An id that is not queued still raises the removal event, with index -1 and no location, so
    // subscribers have to cope with -1.
    EXPECT_EQ(session.RemovePlayerTask("absent"), -1);
    EXPECT_EQ(removed.back(), std::make_tuple(std::string("absent"), -1, std::optional<TaskLocation>()));

    EXPECT_EQ(session.DequeuePlayerTask(TaskLocation::Queue1), std::optional<std::string>("Hea1"));
    EXPECT_EQ(removed.back(), std::make_tuple(std::string("Hea1"), 0, std::optional(TaskLocation::Queue1)));

    removed.clear();
    // Def1, Ene1 and Mil1 are left. They are removed from the back, giving indices 2, 1 and 0, so
    // each reported index is valid at the moment of its removal.
    session.ClearQueue();
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(std::get<1>(removed[0]), 2);
    EXPECT_EQ(std::get<1>(removed[2]), 0);
    EXPECT_TRUE(session.playerTasks().empty());

    removed.clear();
    // Taking from an empty queue raises no event, unlike removing an absent id.
    EXPECT_FALSE(session.DequeuePlayerTask().has_value());
    EXPECT_TRUE(removed.empty());
}

TEST_F(GameSessionTasksTest, CurrentTaskIsSetAndCompletedInPlace) {
    std::optional<std::string> changed;
    std::string completed;
    auto c = session.onCurrentTaskChanged.Subscribe(
        [&](const std::optional<std::string>& id, std::optional<TaskLocation>) { changed = id; });
    auto d = session.onCurrentTaskCompleted.Subscribe([&](const std::string& id) { completed = id; });
    // Without a current task this call does nothing, and no completion event is raised.
    session.CompleteCurrentTask();
    EXPECT_TRUE(completed.empty());
    session.SetCurrentTask("Pea1", TaskLocation::Queue1);
    EXPECT_EQ(changed, std::optional<std::string>("Pea1"));
    session.CompleteCurrentTask();
    EXPECT_EQ(completed, "Pea1");
    EXPECT_EQ(session.GetTask("Pea1")->state(), BaseTaskState::State::Complete);
    // Completing changes the state of the task but leaves it as the current one.
    EXPECT_EQ(session.currentTaskId(), std::optional<std::string>("Pea1"));
}

TEST_F(GameSessionTasksTest, AvailableSlotsKeepRoomForMilitaryTasks) {
    session.AddPlayerTask("Def1", -1);
    session.AddPlayerTask("Edu1", -1);
    session.AddPlayerTask("Ene1", -1);
    session.SetCurrentTask("Pea1");
    // The current task counts along with the queue: three queued tasks plus Pea1 fill the four
    // general places, so Hea1 gets 4 - 4 = 0. Both reserved places are still free for Mil1.
    EXPECT_EQ(session.GetAvailableSlots("Hea1"), 0);
    EXPECT_EQ(session.GetAvailableSlots("Mil1"), 2);
    session.AddPlayerTask("Mil2", -1);
    session.SetCurrentTask("Mil3");
    // Mil3 has replaced Pea1 as the current task. Mil2 and Mil3 use up the two reserved places, so
    // Mil1 gets 0, while three general tasks leave 4 - 3 = 1 for Hea1.
    EXPECT_EQ(session.GetAvailableSlots("Mil1"), 0);
    EXPECT_EQ(session.GetAvailableSlots("Hea1"), 1);
    session.AddPlayerTask("Hea2", -1);
    session.AddPlayerTask("Tre2", -1);
    // Five general tasks against four places give -1. The result is not clamped at zero, and
    // AddPlayerTask does not enforce the limit.
    EXPECT_EQ(session.GetAvailableSlots("Hea1"), -1);
}

TEST_F(GameSessionTasksTest, MailboxMovesArrivalsOnceAndNotifies) {
    int notifications = 0;
    GameSession::IdList seen;
    auto m = session.onMailboxQueueChanged.Subscribe([&](const GameSession::IdList& mailbox) {
        ++notifications;
        seen = mailbox;
    });
    session.AddNewMailboxTasks();
    EXPECT_EQ(notifications, 0);
    // The flag chooses the list: true puts the task straight into the mailbox, false holds it in
    // mailboxToAdd until AddNewMailboxTasks. Neither form notifies, and Pea1 therefore ends up
    // ahead of Def1, which was added before it.
    session.AddMailboxTask("Def1", false);
    session.AddMailboxTask("Pea1", true);
    session.AddMailboxTask("Edu1", false);
    EXPECT_EQ(notifications, 0);
    session.AddNewMailboxTasks();
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(seen, (GameSession::IdList{"Pea1", "Def1", "Edu1"}));
    EXPECT_TRUE(session.mailboxToAdd().empty());
    EXPECT_EQ(session.DequeueMailboxTask(), "Pea1");
    EXPECT_EQ(notifications, 2);
    session.AddMailboxTask("Ene1", false);
    // Empties the waiting list as well as the mailbox, with a single notification.
    session.ClearMailbox();
    EXPECT_EQ(notifications, 3);
    EXPECT_TRUE(session.mailboxQueue().empty());
    EXPECT_TRUE(session.mailboxToAdd().empty());
}

TEST_F(GameSessionTasksTest, NextBillsNeverComeFromThePlayersIssue) {
    session.setIssue(IssueType::Energy);
    std::set<std::string> drawn;
    while (BillTaskState* bill = session.GetNextBill()) {
        EXPECT_TRUE(drawn.insert(bill->id()).second) << bill->id();
        // Leaving the Available state takes the bill out of later draws; without this step a
        // refilled batch could offer it again and the loop might not end.
        bill->setState(BaseTaskState::State::Ready);
    }
    EXPECT_FALSE(drawn.contains("Ene1"));
    EXPECT_FALSE(drawn.contains("Ene2"));
    // Ten bills less the two with the Energy issue. The last call finds none, returns null and
    // logs the message checked below.
    EXPECT_EQ(drawn.size(), 8u);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "No bills available!"), logs.end());
}

TEST_F(GameSessionTasksTest, BatchHoldsEightDistinctBillsSpreadOverTheDepartments) {
    session.setIssue(IssueType::Kids);
    ASSERT_NE(session.GetNextBill(), nullptr);
    // A batch holds eight bills and the one returned has already left it, so seven remain.
    ASSERT_EQ(session.nextBills().size(), 7u);
    std::set<std::string> batch(session.nextBills().begin(), session.nextBills().end());
    EXPECT_EQ(batch.size(), 7u);
    EXPECT_EQ(std::find(logs.begin(), logs.end(), "No bills available!"), logs.end());
}

TEST_F(GameSessionTasksTest, AnEmptyDepartmentFallsBackToTheFirstDepartmentWithBills) {
    session.setIssue(IssueType::Kids);
    // With Kid1 excluded and Def1 complete, exactly eight bills are left for a batch of eight, so
    // each of them must be drawn.
    session.GetTask("Def1")->setState(BaseTaskState::State::Complete);
    BillTaskState* first = session.GetNextBill();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(std::find(logs.begin(), logs.end(),
                        "No bills left for department Defense, choosing random department!"),
              logs.end());
    // The Defense entry takes a Health bill, the first department in value order that has any, and
    // the Health entry takes the other one.
    std::set<std::string> drawn(session.nextBills().begin(), session.nextBills().end());
    // The returned bill is no longer in nextBills and has to be added back to count the whole
    // batch.
    drawn.insert(first->id());
    EXPECT_EQ(drawn.size(), 8u);
    EXPECT_TRUE(drawn.contains("Hea1"));
    EXPECT_TRUE(drawn.contains("Hea2"));
}

TEST_F(GameSessionTasksTest, NoCandidatesAtAllGivesNone) {
    for (const auto& bill : session.billTasks()) {
        bill->setState(BaseTaskState::State::Complete);
    }
    EXPECT_EQ(session.GetNextBill(), nullptr);
    EXPECT_EQ(logs.back(), "No bills available!");
    EXPECT_TRUE(session.nextBills().empty());
}

TEST_F(GameSessionTasksTest, WartimeLettersAreReplacedInPlaceByPeaceLetters) {
    session.AddMailboxTask("Def1", true);
    session.AddMailboxTask("War1", true);
    session.AddMailboxTask("Edu1", true);
    session.ReplaceWartimeDiplomacy();
    const auto& mailbox = session.mailboxQueue();
    ASSERT_EQ(mailbox.size(), 3u);
    EXPECT_EQ(mailbox[0], "Def1");
    // The peace letter is drawn at random, so either is accepted; what is fixed is that it takes
    // the position of the wartime letter.
    EXPECT_TRUE(mailbox[1] == "Pea1" || mailbox[1] == "Pea2") << mailbox[1];
    EXPECT_EQ(mailbox[2], "Edu1");
    // The replaced letter becomes available again instead of being used up.
    EXPECT_EQ(session.GetTask("War1")->state(), BaseTaskState::State::Available);
}

TEST_F(GameSessionTasksTest, WartimeLettersBeyondThePeaceLettersLeaveTheMailbox) {
    // Leaves Pea1 as the sole replacement for three wartime letters. War1 is replaced, War2 is
    // dropped from the mailbox and War3 from the waiting list, all with one notification.
    session.GetTask("Pea2")->setState(BaseTaskState::State::Complete);
    session.AddMailboxTask("War1", true);
    session.AddMailboxTask("Def1", true);
    session.AddMailboxTask("War2", true);
    session.AddMailboxTask("War3", false);
    int notifications = 0;
    auto m = session.onMailboxQueueChanged.Subscribe([&](const GameSession::IdList&) { ++notifications; });
    session.ReplaceWartimeDiplomacy();
    EXPECT_EQ(session.mailboxQueue(), (GameSession::IdList{"Pea1", "Def1"}));
    EXPECT_TRUE(session.mailboxToAdd().empty());
    EXPECT_EQ(notifications, 1);
}

// Pea1 is in the mailbox and Pea2 is the current task, so no peace letter is free and War1 is
// removed without a replacement.
TEST_F(GameSessionTasksTest, PeaceLettersAlreadyHeldAreNotDrawnAgain) {
    session.AddMailboxTask("Pea1", true);
    session.SetCurrentTask("Pea2");
    session.AddMailboxTask("War1", true);
    session.ReplaceWartimeDiplomacy();
    EXPECT_EQ(session.mailboxQueue(), (GameSession::IdList{"Pea1"}));
}

TEST_F(GameSessionTasksTest, QueueAndMailboxSurviveSaveAndLoad) {
    session.AddPlayerTask("Def1", -1);
    session.AddMailboxTask("Pea1", true);
    session.AddMailboxTask("War1", false);
    session.setIssue(IssueType::Kids);
    // Called for its side effect of filling the batch, so that there is something in nextBills to
    // save.
    session.GetNextBill();
    const std::string saved = session.Save();
    // Held as a separate copy, because the session's own list changes with Reset and Load.
    const GameSession::IdList batch = session.nextBills();
    session.Reset();
    ASSERT_TRUE(session.Load(saved));
    EXPECT_EQ(session.playerTasks(), (GameSession::IdList{"Def1"}));
    EXPECT_EQ(session.mailboxQueue(), (GameSession::IdList{"Pea1"}));
    EXPECT_EQ(session.mailboxToAdd(), (GameSession::IdList{"War1"}));
    EXPECT_EQ(session.nextBills(), batch);
}

} // namespace
