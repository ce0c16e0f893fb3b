/*
 * Checks how a game session resets, saves to text, loads that text back, raises callbacks and
 * limits its values. Most tests start from a fixture that builds a small world, resets its session
 * and fixes the time stamp, so the saved text is the same on each run. They then change the
 * session through its methods and compare getters or the exact text from Save, and several feed
 * that text to Load in the same or a second session. Task, event and tutorial states write into
 * the session's document, so a change to one must show in the next Save.
 */
#include "CoreWorld.h"

#include "platform/service/LocalDateTime.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The ids and counts here are repeated in RESET_TEXT: one bill with two policies, one diplomacy,
// one military task and one speech. Adding or renaming content means changing that text as well.
TestContent SmallContent() {
    TestContent content;
    content.bills = {{"B1", IssueType::Energy, DepartmentType::Energy, {"p1", "p2"}}};
    content.diplomacy = {{"D1", WarState::Peace}};
    content.military = {"M1"};
    content.speeches = {IssueType::Health};
    return content;
}

// The exact text Save gives after Reset with this content and the fixed time stamp. Key order,
// spacing and the two blanks inside an empty list all count, because the test compares whole
// strings. Numbers and flags are written in quotes.
const char* RESET_TEXT =
    R"({"general":{"uid":"-1", "playtime":"00:00:00", "timeStamp":"2026-01-02 03:04:05", "warState":"1", )"
    R"("difficulty":"0", "approvalRating":"60", "hasSeenBillTutorial":"false", "hasSeenQueueTutorial":"false", )"
    R"("impactPoints":"0", "agendaSupport":"0", "endWarProgress":"0", "currentCongressInviteId":"-1", )"
    R"("muted":"false", "warTurn":"-1", "currentTurn":"-1", "warEndTurn":"-1", "turnTime":"0", "waypointID":"-1", )"
    R"("issue":"0", "warNationId":"", "gender":"1", "avatar":"0", "currentTaskId":""}, )"
    R"("stats":{"billsSignedCorrectly":"0", "billsSignedIncorrectly":"0", "badPoliciesVetoed":"0", )"
    R"("lawsDelegatedCorrectly":"0", "lawsDelegatedIncorrectly":"0", "diplomaciesAsPresident":"0", )"
    R"("correctMilitaryActions":"0", "incorrectMilitaryActions":"0", "correctDiplomacies":"0", )"
    R"("incorrectDiplomacies":"0"}, )"
    R"("billsTasks":[ {"id":"B1", "type":"0", "state":"0", "policies":[ {"id":"p1", "isVetoed":"false"}, )"
    R"({"id":"p2", "isVetoed":"false"} ]} ], )"
    R"("diplomacyTasks":[ {"id":"D1", "type":"1", "state":"0", "selectedDelegate":"0"} ], )"
    R"("militaryTasks":[ {"id":"M1", "type":"2", "state":"0"} ], )"
    R"("speeches":[ {"id":"0", "isCompleted":"false", "issue":"4"} ], )"
    R"("tutorials":[ {"id":"Mailbox", "isCompleted":"false"}, {"id":"Bills", "isCompleted":"false"}, )"
    R"({"id":"DiplomacyState", "isCompleted":"false"}, {"id":"DiplomacyPresident", "isCompleted":"false"}, )"
    R"({"id":"LowApproval", "isCompleted":"false"}, {"id":"ZeroApproval", "isCompleted":"false"}, )"
    R"({"id":"MaxAgenda", "isCompleted":"false"}, {"id":"Agenda", "isCompleted":"false"} ], )"
    R"("events":[  ], "mailboxToAdd":[  ], "mailboxQueue":[  ], "playerTasks":[  ], "nextBills":[  ]})";

// Gives each test a freshly reset session of its own. GoogleTest builds a new fixture object for
// every test, so changes to the session don't carry over.
class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests load broken text on purpose, and the errors would clutter the output. The
        // switch is static, not part of the fixture, so TearDown has to turn it on again.
        Platform::Log::SetPrintToStandardError(false);
        world.session.Reset();
        // Must come after Reset, which stamps the current local time and would overwrite the fixed
        // one.
        world.session.setTimeStamp("2026-01-02 03:04:05");
    }
    void TearDown() override { Platform::Log::SetPrintToStandardError(true); }

    CoreWorld world{SmallContent()};
    // A reference into world, so world has to be declared first: members are initialised in
    // declaration order.
    GameSession& session = world.session;
};

// Before Reset the session writes only its four id lists. The general and stats groups, the task
// arrays and the events are absent, not empty.
TEST(GameSessionEmpty, HasNoKeysUntilReset) {
    GameSession session;
    EXPECT_EQ(session.Save(),
              R"({"mailboxToAdd":[  ], "mailboxQueue":[  ], "playerTasks":[  ], "nextBills":[  ]})");
}

TEST_F(GameSessionTest, ResetThenSaveWritesTheDocumentedLayout) {
    EXPECT_EQ(session.Save(), RESET_TEXT);
}

TEST_F(GameSessionTest, ResetStampsTheCurrentLocalTime) {
    // A second world is needed because the fixture has already replaced its own session's stamp.
    // The real time differs on each run, so the test only asks that the stamp parses as a date and
    // time.
    CoreWorld fresh{SmallContent()};
    fresh.session.Reset();
    EXPECT_TRUE(Platform::LocalDateTime::Parse(fresh.session.timeStamp()).has_value())
        << fresh.session.timeStamp();
}

TEST_F(GameSessionTest, ResetRaisesOnlyTheFiveStatusCallbacksAndEmptiesTheQueue) {
    // Two queued tasks, B1 at index 0 and D1 at index 1, let the test see the order in which Reset
    // removes them.
    session.AddPlayerTask("B1", -1);
    session.AddPlayerTask("D1", -1);
    std::vector<std::string> raised;
    std::vector<int> removedIndices;
    auto s1 = session.onWartimeStatusChanged.Subscribe([&](WarState) { raised.push_back("war"); });
    auto s2 = session.onCurrentTurnChanged.Subscribe([&](int) { raised.push_back("turn"); });
    auto s3 = session.onIssueChanged.Subscribe([&](IssueType) { raised.push_back("issue"); });
    auto s4 = session.onAvatarChanged.Subscribe([&](AvatarType) { raised.push_back("avatar"); });
    auto s5 = session.onMute.Subscribe([&](bool) { raised.push_back("mute"); });
    // Subscribed to prove a silence: "approval" is missing from the expected list below, so Reset
    // has to set the start rating without raising this callback.
    auto s6 =
        session.onApprovalRatingChanged.Subscribe([&](float, float, bool) { raised.push_back("approval"); });
    auto s7 = session.onPlayerRemovedTask.Subscribe(
        [&](const std::string&, int index, std::optional<TaskLocation>) { removedIndices.push_back(index); });
    auto s8 = session.onCurrentTaskChanged.Subscribe(
        [&](const std::optional<std::string>&, std::optional<TaskLocation>) { raised.push_back("task"); });
    session.Reset();
    // The order is part of the check. A listener for one of these callbacks may rely on the values
    // announced before it.
    EXPECT_EQ(raised, (std::vector<std::string>{"war", "mute", "turn", "issue", "avatar", "task"}));
    // Removal runs from the back: D1 at index 1 goes first, then B1 at index 0. Each reported
    // index is therefore that of the last entry, and no remaining task shifts. Front to back would
    // have reported 0 twice.
    EXPECT_EQ(removedIndices, (std::vector<int>{1, 0}));
    EXPECT_TRUE(session.playerTasks().empty());
}

// Reset has to raise the removal callbacks while the old task states still exist, and only then
// build the new ones.
TEST_F(GameSessionTest, ListenersRaisedDuringResetCanStillReadTheStates) {
    session.AddPlayerTask("B1", -1);
    // Ready differs from the Available that Reset gives, so the test can tell the old state from
    // the new one.
    session.GetTask("B1")->setState(BaseTaskState::State::Ready);
    std::vector<BaseTaskState::State> seen;
    auto removed =
        session.onPlayerRemovedTask.Subscribe([&](const std::string& id, int, std::optional<TaskLocation>) {
            // The result of GetTask is used without a null check, so dropping the states before
            // this callback runs would crash here.
            seen.push_back(session.GetTask(id)->state());
        });
    session.Reset();
    EXPECT_EQ(seen, std::vector<BaseTaskState::State>{BaseTaskState::State::Ready});
    EXPECT_EQ(session.GetTask("B1")->state(), BaseTaskState::State::Available);
}

// Changes values of many kinds, saves, loads the text into a second world with the same content
// and compares both the text and the getters.
TEST_F(GameSessionTest, LoadOfSaveGivesIdenticalValues) {
    // 37.5, and 12.25 and 90.125 below, are exact in binary and short in decimal, so they pass
    // through the text without rounding.
    session.SetApproval(37.5f, false);
    session.SetAgenda(12.25f, false);
    session.setIssue(IssueType::Kids);
    session.setHouseSpeakerAvatar(AvatarType::Avatar4);
    session.setCorrectDiplomacies(3);
    session.AddPlayerTask("B1", -1);
    session.AddMailboxTask("D1", true);
    session.AddMailboxTask("M1", false);
    session.SetCurrentTask("M1");
    session.GetTask("B1")->setState(BaseTaskState::State::Ready);
    // Vetoing one of the two policies makes the bill revised but not wholly vetoed, which is what
    // the two checks on the loaded bill tell apart. The cast relies on B1 being a bill in
    // SmallContent.
    static_cast<BillTaskState*>(session.GetTask("B1"))->policies()[1]->setIsVetoed(true);
    static_cast<DiplomacyTaskState*>(session.GetTask("D1"))
        ->setSelectedDelegate(DiplomacyTaskState::SelectedDelegate::President);
    auto& event = session.AddEvent(std::make_unique<EventState>());
    event.setType(GameEventType::CongressExpirationEvent);
    event.setOtherId(7);
    event.setTime(90.125f);
    session.GetTutorial(TutorialType::Agenda)->setIsCompleted(true);
    const std::string saved = session.Save();

    CoreWorld other{SmallContent()};
    other.session.Reset();
    ASSERT_TRUE(other.session.Load(saved));
    GameSession& loaded = other.session;
    // Equal text covers the whole document, including key order. The getters after it check that
    // the values are also read correctly, since a misread value could still be written back
    // unchanged.
    EXPECT_EQ(loaded.Save(), saved);
    EXPECT_FLOAT_EQ(loaded.approvalRating(), 37.5f);
    EXPECT_FLOAT_EQ(loaded.agendaSupport(), 12.25f);
    EXPECT_EQ(loaded.issue(), IssueType::Kids);
    EXPECT_EQ(loaded.houseSpeakerAvatar(), AvatarType::Avatar4);
    EXPECT_EQ(loaded.correctDiplomacies(), 3);
    EXPECT_EQ(loaded.playerTasks(), session.playerTasks());
    EXPECT_EQ(loaded.mailboxQueue(), session.mailboxQueue());
    EXPECT_EQ(loaded.mailboxToAdd(), session.mailboxToAdd());
    EXPECT_EQ(loaded.currentTaskId(), std::optional<std::string>("M1"));
    auto* bill = static_cast<BillTaskState*>(loaded.GetTask("B1"));
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->state(), BaseTaskState::State::Ready);
    EXPECT_TRUE(bill->isRevised());
    EXPECT_FALSE(bill->allPoliciesVetoed());
    EXPECT_EQ(static_cast<DiplomacyTaskState*>(loaded.GetTask("D1"))->selectedDelegate(),
              DiplomacyTaskState::SelectedDelegate::President);
    // Asserted, not just expected, because the next lines index the first event.
    ASSERT_EQ(loaded.gameEvents().size(), 1u);
    EXPECT_EQ(loaded.gameEvents()[0]->otherId(), 7);
    EXPECT_FLOAT_EQ(loaded.gameEvents()[0]->time(), 90.125f);
    EXPECT_TRUE(loaded.GetTutorial(TutorialType::Agenda)->isCompleted());
    EXPECT_EQ(loaded.speeches().size(), 1u);
}

// After Load the task states must write into the loaded document. If they stayed tied to the one
// before it, the change to Failed, written as "3", would be lost from the next Save.
TEST_F(GameSessionTest, LoadedStatesWriteTheLoadedDocument) {
    ASSERT_TRUE(session.Load(session.Save()));
    session.GetTask("M1")->setState(BaseTaskState::State::Failed);
    EXPECT_NE(session.Save().find(R"({"id":"M1", "type":"2", "state":"3"})"), std::string::npos);
}

TEST_F(GameSessionTest, StatesStayBoundWhenSavingAndReadingAddKeys) {
    session.Save();
    auto* bill = static_cast<BillTaskState*>(session.GetTask("B1"));
    bill->policies()[1]->setIsVetoed(true);
    // The loaded bill has no type, no state and no veto flag, and just one policy where the
    // content has two. The saved text further down shows that p2 is not added back.
    ASSERT_TRUE(session.Load(R"({"billsTasks":[ {"id":"B1", "policies":[ {"id":"p1"} ]} ]})"));
    // Fetched again because Load has given the session a new document. The pointer from before the
    // call is not used past this point.
    bill = static_cast<BillTaskState*>(session.GetTask("B1"));
    // Reading the absent state and type yields their zero values, Available and Bill, and also
    // adds the keys to the document.
    EXPECT_EQ(bill->state(), BaseTaskState::State::Available);
    EXPECT_EQ(bill->type(), TaskType::Bill);
    bill->policies()[0]->setIsVetoed(true);
    // The added keys stand after "policies", the one key besides the id that the loaded text held.
    // The veto set through the policy must land in the same node even though keys were added
    // around it.
    EXPECT_NE(session.Save().find(R"({"id":"B1", "policies":[ {"id":"p1", "isVetoed":"true"} ], )"
                                  R"("state":"0", "type":"0"})"),
              std::string::npos);
}

TEST_F(GameSessionTest, LoadReadsUnquotedValuesAndAnyWhitespace) {
    // Save writes numbers and flags in quotes, but Load must also take bare ones, with blanks and
    // line breaks between any two tokens.
    ASSERT_TRUE(session.Load("{ \"general\" : { \"uid\" : 42 ,\n \"muted\" : true, \"turnTime\": 1.5 },\n"
                             "\"playerTasks\": [ \"B1\" , \"D1\" ] }"));
    EXPECT_EQ(session.uid(), 42);
    EXPECT_TRUE(session.muted());
    EXPECT_FLOAT_EQ(session.turnTime(), 1.5f);
    EXPECT_EQ(session.playerTasks(), (GameSession::IdList{"B1", "D1"}));
}

TEST_F(GameSessionTest, LoadOfBrokenTextKeepsTheSessionAndReportsFailure) {
    // Moves the rating off its start value of 60, so that a failed Load which quietly reset the
    // session would show up in the comparison.
    session.SetApproval(42, false);
    const std::string before = session.Save();
    std::vector<std::string> errors;
    auto subscription =
        Platform::Log::onMessage().Subscribe([&](Platform::LogLevel level, const std::string& text) {
            if (level == Platform::LogLevel::Error) {
                errors.push_back(text);
            }
        });
    // The first two entries are not complete JSON. The others parse but have the wrong shape: a
    // list or a string at the root, an object or a string where a list belongs, a list where a
    // group belongs, and list entries of the wrong kind.
    const char* broken[] = {"",
                            "{\"general\":",
                            "[1, 2]",
                            "\"text\"",
                            "{\"billsTasks\":{}}",
                            "{\"billsTasks\":[ {\"policies\":\"x\"} ]}",
                            "{\"general\":[ ]}",
                            "{\"playerTasks\":[ {} ]}",
                            "{\"events\":[ 3 ]}"};
    for (const char* text : broken) {
        // Cleared on each pass, so the count below means exactly one error for each text.
        errors.clear();
        EXPECT_FALSE(session.Load(text)) << text;
        ASSERT_EQ(errors.size(), 1u) << text;
        // A result of 0 from rfind with start position 0 means that the message begins with this
        // prefix.
        EXPECT_EQ(errors[0].rfind("GameSession.Load: ", 0), 0u) << errors[0];
        EXPECT_EQ(session.Save(), before) << text;
    }
}

// A group the document lacks, or one an earlier version wrote as null, reads as empty and is saved
// as an object, so the save loads again.
TEST_F(GameSessionTest, AMissingOrNullGroupIsReadAsEmptyAndSavedAsAnObject) {
    // None of these documents holds correctDiplomacies or waypointID, so both read as 0 after each
    // Load, and the writes below must first create the group they belong to.
    const char* documents[] = {R"({"general":{"uid":"7"}})", R"({"stats":{"badPoliciesVetoed":"2"}})",
                               R"({"general":null, "stats":null})", "{}"};
    for (const char* text : documents) {
        ASSERT_TRUE(session.Load(text)) << text;
        session.setCorrectDiplomacies(session.correctDiplomacies() + 1);
        // Gives 0 + 3 = 3. A waypoint left over from Reset, where it is -1, would give 2 instead.
        session.setWaypointID(session.waypointID() + 3);
        const std::string saved = session.Save();
        EXPECT_EQ(saved.find("null"), std::string::npos) << saved;
        ASSERT_TRUE(session.Load(saved)) << saved;
        EXPECT_EQ(session.correctDiplomacies(), 1) << text;
        EXPECT_EQ(session.waypointID(), 3) << text;
        EXPECT_EQ(session.Save(), saved);
    }
}

TEST_F(GameSessionTest, LoadRefusesNumbersBeyondADoubleAndDeepNestingWithoutThrowing) {
    const std::string before = session.Save();
    std::vector<std::string> errors;
    auto subscription =
        Platform::Log::onMessage().Subscribe([&](Platform::LogLevel level, const std::string& text) {
            if (level == Platform::LogLevel::Error) {
                errors.push_back(text);
            }
        });
    // 5000 nested lists would risk exhausting the stack if they were read recursively without a
    // limit.
    const std::string deep = R"({"general":{"uid":)" + std::string(5000, '[') + std::string(5000, ']') + "}}";
    // The largest double is about 1.8e308, so both 9e999 and -1e400 are out of range. The nested
    // text has to stay last, because the check after the loop looks at the error of the final
    // pass.
    const std::string texts[] = {R"({"general":{"uid":9e999}})", R"({"events":[ {"time":-1e400} ]})", deep};
    for (const std::string& text : texts) {
        errors.clear();
        EXPECT_FALSE(session.Load(text));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("GameSession.Load: the text is not valid JSON: ", 0), 0u) << errors[0];
        EXPECT_EQ(session.Save(), before);
    }
    EXPECT_NE(errors[0].find("values nest deeper than 64 levels"), std::string::npos) << errors[0];
}

// Both meters stay within 0 to 100, and the callbacks report the value that was stored, not the
// amount asked for.
TEST_F(GameSessionTest, ApprovalAndAgendaAreClampedAndReportTheStoredValue) {
    struct Case {
        float amount;
        float stored;
    };
    // The passes build on each other: the old rating is 60, then 0, then 100. The last case lies
    // inside the range and must come through unchanged.
    for (const Case c : {Case{-5, 0}, Case{150, 100}, Case{37.5f, 37.5f}}) {
        // -1 can't be a stored rating, so a callback that is never raised fails the checks below.
        float oldValue = -1;
        float newValue = -1;
        bool effect = false;
        auto s = session.onApprovalRatingChanged.Subscribe([&](float o, float n, bool e) {
            oldValue = o;
            newValue = n;
            effect = e;
        });
        const float before = session.approvalRating();
        session.SetApproval(c.amount, true);
        EXPECT_FLOAT_EQ(oldValue, before);
        EXPECT_FLOAT_EQ(newValue, c.stored);
        EXPECT_TRUE(effect);
        EXPECT_FLOAT_EQ(session.approvalRating(), c.stored);

        float agenda = -1;
        auto a = session.onAgendaSupportChanged.Subscribe([&](float, float n, bool) { agenda = n; });
        session.SetAgenda(c.amount, false);
        EXPECT_FLOAT_EQ(agenda, c.stored);
    }
}

// The upper limit is 10 with the test settings: 25 is stored as 10, and -3 as 0.
TEST_F(GameSessionTest, WarMeterIsClampedToTheThreshold) {
    session.setEndWarProgress(25);
    EXPECT_EQ(session.endWarProgress(), 10);
    session.setEndWarProgress(-3);
    EXPECT_EQ(session.endWarProgress(), 0);
}

TEST_F(GameSessionTest, NotifyingPropertiesRaiseOnEveryWrite) {
    int turns = 0;
    int wars = 0;
    auto t = session.onCurrentTurnChanged.Subscribe([&](int) { ++turns; });
    auto w = session.onWartimeStatusChanged.Subscribe([&](WarState) { ++wars; });
    // Writes back the value already held. The callback has to be raised all the same, so listeners
    // must not take it as proof of a change.
    session.setCurrentTurn(session.currentTurn());
    session.setCurrentTurn(session.currentTurn());
    session.setWarState(WarState::Peace);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(wars, 1);
}

TEST_F(GameSessionTest, AbsentKeysReadLeniently) {
    // With the other general keys missing, enums read as their zero value, which is War for the
    // war state, and flags read as false.
    ASSERT_TRUE(session.Load(R"({"general":{"warNationId":"n1"}})"));
    EXPECT_EQ(session.houseSpeakerAvatar(), AvatarType::Avatar0);
    EXPECT_EQ(session.warState(), WarState::War);
    EXPECT_FALSE(session.muted());
    EXPECT_FALSE(session.currentTaskId().has_value());
    // The added keys follow in the order in which the getters above first read them. currentTaskId
    // is absent here because reading a missing text adds nothing.
    EXPECT_EQ(
        session.Save(),
        R"({"general":{"warNationId":"n1", "houseSpeakerAvatar":"0", "warState":"0", "muted":"false"}, )"
        R"("mailboxToAdd":[  ], "mailboxQueue":[  ], "playerTasks":[  ], "nextBills":[  ]})");
}

TEST_F(GameSessionTest, CurrentTaskNoneIsWrittenAsEmptyText) {
    session.SetCurrentTask("B1");
    EXPECT_EQ(session.currentTaskId(), std::optional<std::string>("B1"));
    // No task is stored as empty text, so the key stays in the document, and empty text must read
    // back as no task.
    session.SetCurrentTask(std::nullopt);
    EXPECT_FALSE(session.currentTaskId().has_value());
    EXPECT_NE(session.Save().find(R"("currentTaskId":"")"), std::string::npos);
}

TEST_F(GameSessionTest, LookupsFindStatesByIdAndKind) {
    EXPECT_EQ(session.GetTask("D1")->type(), TaskType::Diplomacy);
    EXPECT_EQ(session.GetTask("nope"), nullptr);
    EXPECT_EQ(session.GetSpeech("0")->issue(), IssueType::Health);
    EXPECT_EQ(session.GetTutorial(TutorialType::ZeroApproval)->id(), "ZeroApproval");
    session.GetTask("M1")->setState(BaseTaskState::State::Ready);
    // Ready no longer counts as available, so the one military task drops out while the untouched
    // bill is still listed.
    EXPECT_TRUE(session.GetAvailableTasks(TaskType::Military).empty());
    ASSERT_EQ(session.GetAvailableTasks(TaskType::Bill).size(), 1u);
    // A value outside the kinds used here has to give an empty list, not a failed lookup.
    EXPECT_TRUE(session.GetAvailableTasks(static_cast<TaskType>(7)).empty());
}

// Growing the event array can move its elements in memory. Each state must still reach its own
// node, and the references handed out by AddEvent must stay valid.
TEST_F(GameSessionTest, EventsKeepTheirNodesAsTheArrayGrows) {
    std::vector<EventState*> added;
    for (int i = 0; i < 40; ++i) {
        auto& event = session.AddEvent(std::make_unique<EventState>());
        event.setTime(static_cast<float>(i));
        added.push_back(&event);
    }
    for (int i = 0; i < 40; ++i) {
        // Each event holds its own index as its time, so a state that reads a neighbour's node is
        // caught.
        EXPECT_FLOAT_EQ(added[i]->time(), static_cast<float>(i));
        EXPECT_EQ(session.GetEvent(added[i]->id()), added[i]);
    }
    added[3]->setHasFired(true);
    EXPECT_NE(session.Save().find(R"("hasFired":"true")"), std::string::npos);
    session.ClearEvents();
    EXPECT_TRUE(session.gameEvents().empty());
    // Clearing must empty the array in the document too, not just the list of state objects.
    EXPECT_NE(session.Save().find(R"("events":[  ])"), std::string::npos);
}

TEST_F(GameSessionTest, EventIdsAfterALoadDoNotRepeatLoadedIds) {
    auto& first = session.AddEvent(std::make_unique<EventState>());
    // Jumps well ahead of the ids handed out so far, so the check below can't pass by ordinary
    // counting.
    const int loadedId = first.id() + 100;
    first.setId(loadedId);
    ASSERT_TRUE(session.Load(session.Save()));
    // Built outside the session, yet its id depends on what the session loaded: the id counter is
    // shared, and Load moves it past the highest id it finds.
    EventState next;
    EXPECT_GT(next.id(), loadedId);
}

TEST_F(GameSessionTest, AnEventIdAtTheTopOfTheRangeDoesNotOverflowTheNextId) {
    // One more than the largest int would overflow, which is undefined for signed numbers, so
    // numbering starts again at 1.
    session.AddEvent(std::make_unique<EventState>()).setId(std::numeric_limits<int>::max());
    ASSERT_TRUE(session.Load(session.Save()));
    EventState next;
    EXPECT_EQ(next.id(), 1);
    // A second event shows that counting goes on normally after the restart.
    EventState after;
    EXPECT_EQ(after.id(), 2);
}

TEST_F(GameSessionTest, DifficultySelectsTheSettingsSetOnEveryRead) {
    Settings hard = TestSettings();
    // The cap of 50 and the start of 10 both differ from the normal set, so each check shows which
    // set was used.
    hard.generalSettings.maxApprovalRating = 50;
    hard.generalSettings.startApprovalRating = 10;
    CoreWorld fast{SmallContent(), TestSettings(), hard};
    fast.session.setDifficulty(GameDifficultyType::Fast);
    fast.session.Reset();
    // The rating is 60 and not 10, because Reset puts the difficulty back to "0" and so takes the
    // start value from the first set.
    EXPECT_FLOAT_EQ(fast.session.approvalRating(), 60);
    // Set again because Reset has undone it. From here on the second set applies, and 80 is cut to
    // its maximum of 50.
    fast.session.setDifficulty(GameDifficultyType::Fast);
    fast.session.SetApproval(80, false);
    EXPECT_FLOAT_EQ(fast.session.approvalRating(), 50);
}

} // namespace
