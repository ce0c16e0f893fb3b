/*
 * Checks what the content manager offers once the fixture files are loaded. The fixture loads
 * everything before each test, and the tests then compare the records with the text of the files:
 * their order, their values, and how they are found by id, kind or issue. Two things run through
 * them: bills, letters and military tasks share one list and one id lookup, and the lookups give
 * null or nullopt for an unknown id. The tests at the end need no loaded fixture and cover the
 * static instance and the file paths.
 */
#include "FolderReader.h"

#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

// Reduces records to their ids, in the order given, so that a failed comparison prints readable
// names instead of addresses.
std::vector<std::string> Ids(const std::vector<const BaseTaskContent*>& tasks) {
    std::vector<std::string> ids;
    for (const BaseTaskContent* task : tasks) {
        ids.push_back(task->id());
    }
    return ids;
}

// GoogleTest builds a new fixture for each test, so each one has its own manager and a full load.
// If the load fails, the assertion in SetUp reports the error message and the test body is not
// run.
class ContentManagerTest : public testing::Test {
protected:
    void SetUp() override {
        const std::optional<ContentError> error = content.LoadAll();
        ASSERT_FALSE(error) << error->Message();
    }

    // Fetches a task as its concrete type. The cast is not checked, so the id must belong to a
    // loaded record of kind T; Find with the concrete type is the checked way.
    template <typename T>
    const T& Task(std::string_view id) {
        const BaseTaskContent* task = content.Find<BaseTaskContent>(id);
        EXPECT_NE(task, nullptr) << id;
        return static_cast<const T&>(*task);
    }

    // The braces are needed: a default member initialiser cannot be written with parentheses.
    ContentManager content{FolderReader(FT_FIXTURE_DIR)};
};

TEST_F(ContentManagerTest, TasksHoldBillsThenDiplomacyThenMilitaryInFileOrder) {
    std::vector<std::string> ids;
    std::vector<TaskType> types;
    for (const auto& task : content.GetTasks()) {
        ids.push_back(task->id());
        types.push_back(task->type());
    }
    // Shared01 stands here twice, once as the last bill and once as the last letter. Equal ids in
    // different files are allowed and both records stay in the list.
    EXPECT_THAT(ids, ElementsAre("BillKids01", "BillDeficit01", "Shared01", "Diplomacy01", "Diplomacy12",
                                 "Shared01", "Military01", "Military02"));
    EXPECT_THAT(types, ElementsAre(TaskType::Bill, TaskType::Bill, TaskType::Bill, TaskType::Diplomacy,
                                   TaskType::Diplomacy, TaskType::Diplomacy, TaskType::Military,
                                   TaskType::Military));
    // Filtering by kind keeps the order of the full list, and it still reaches the letter that a
    // lookup by id cannot.
    EXPECT_THAT(Ids(content.GetTasks(TaskType::Diplomacy)),
                ElementsAre("Diplomacy01", "Diplomacy12", "Shared01"));
    EXPECT_THAT(Ids(content.GetTasks(TaskType::Military)), ElementsAre("Military01", "Military02"));
}

TEST_F(ContentManagerTest, IdSharedByABillAndALetterFindsTheBill) {
    EXPECT_EQ(content.Find<BaseTaskContent>("Shared01")->type(), TaskType::Bill);
    EXPECT_EQ(content.Find<BaseTaskContent>("Missing"), nullptr);
}

TEST_F(ContentManagerTest, FindGivesTheRecordAsItsKindAndNothingOfAnotherKind) {
    EXPECT_NE(content.Find<BillTaskContent>("Shared01"), nullptr);
    // The lookup first settles which record owns the id and then checks its kind. It does not go
    // on to the letter with the same id, so the answer is null.
    EXPECT_EQ(content.Find<DiplomacyTaskContent>("Shared01"), nullptr) << "the bill wins the id";
    EXPECT_EQ(content.Find<DiplomacyTaskContent>("Diplomacy12")->id(), "Diplomacy12");
    EXPECT_EQ(content.Find<MilitaryTaskContent>("Diplomacy12"), nullptr);
    EXPECT_EQ(content.Find<MilitaryTaskContent>("Military02")->type(), TaskType::Military);
    EXPECT_EQ(content.Find<BillTaskContent>("Missing"), nullptr);
}

TEST(ContentManagerLoaded, FindsInTheLiveContentAndNothingOnceItIsGone) {
    {
        // The inner scope ends the manager's life before the last check. The bill pointer dies
        // with it and must not be used after the brace.
        ContentManager content{FolderReader(FT_FIXTURE_DIR)};
        ASSERT_FALSE(content.LoadAll());
        const BillTaskContent* bill = ContentManager::FindLoaded<BillTaskContent>("BillKids01");
        ASSERT_NE(bill, nullptr);
        // Compares addresses: both ways lead to the same record, not to a copy.
        EXPECT_EQ(bill, content.Find<BillTaskContent>("BillKids01"));
    }
    EXPECT_EQ(ContentManager::FindLoaded<BaseTaskContent>("BillKids01"), nullptr);
}

TEST_F(ContentManagerTest, BillReadsPoliciesInFileOrderWithTheirWholeText) {
    const auto& bill = Task<BillTaskContent>("BillKids01");
    EXPECT_EQ(bill.title(), "Healthy Lunches Act");
    EXPECT_EQ(bill.issue(), IssueType::Kids);
    EXPECT_EQ(bill.department(), DepartmentType::Health);
    // An ASSERT, because the lines below index both policies and must not run if one is absent.
    ASSERT_EQ(bill.policies().size(), 2u);
    EXPECT_EQ(bill.policies()[0].id(), "p1");
    EXPECT_EQ(bill.policies()[0].content(), "Fresh fruit in every school.");
    EXPECT_EQ(bill.policies()[0].type(), BillTaskContent::Policy::Type::Good);
    EXPECT_EQ(bill.policies()[1].id(), "p2");
    EXPECT_EQ(bill.policies()[1].content(), "Soda machines in every classroom.");
    EXPECT_EQ(bill.policies()[1].type(), BillTaskContent::Policy::Type::Bad);
}

TEST_F(ContentManagerTest, PolicyReasonIsItsWholeTextOrEmptyWhenLeftOut) {
    const auto& bill = Task<BillTaskContent>("BillKids01");
    ASSERT_EQ(bill.policies().size(), 2u);
    // Leaving the reason out is allowed and reads as empty text. Writing the element without text
    // is an error instead, so an empty reason here means that there was none.
    EXPECT_EQ(bill.policies()[0].why(), "");
    EXPECT_EQ(bill.policies()[1].why(), "Sugary drinks all day work against healthy lunches.");
}

TEST_F(ContentManagerTest, EmptyPoliciesElementGivesAnEmptyView) {
    // The policies element must be present in the file but may have no children.
    EXPECT_TRUE(Task<BillTaskContent>("BillDeficit01").policies().empty());
    EXPECT_TRUE(Task<BillTaskContent>("Shared01").policies().empty());
}

TEST_F(ContentManagerTest, DiplomacyFlagsAreTrueOnlyForExactlyYes) {
    const auto& visit = Task<DiplomacyTaskContent>("Diplomacy01");
    EXPECT_EQ(visit.senderName(), "Queen Maren");
    EXPECT_EQ(visit.senderLocation(), "Varnia");
    EXPECT_EQ(visit.description(), "Please visit us.");
    EXPECT_EQ(visit.dignitaryName(), "Queen Maren");
    EXPECT_EQ(visit.dignitaryLocation(), "Varnia City");
    EXPECT_EQ(visit.warState(), WarState::Peace);
    EXPECT_FALSE(visit.endWar());
    EXPECT_TRUE(visit.presidentOnly());
    EXPECT_EQ(visit.successPaper().headline(), "President Visits Varnia");
    // Placeholders in square brackets come through unchanged; loading does not fill them in.
    EXPECT_EQ(visit.successPaper().subheader(), "[dignitaryName] welcomes the President");
    EXPECT_EQ(visit.failPaper().headline(), "Varnia Snubbed");
    EXPECT_EQ(visit.failPaper().subheader(), "The Queen is not amused");

    const auto& peace = Task<DiplomacyTaskContent>("Diplomacy12");
    EXPECT_EQ(peace.warState(), WarState::War);
    EXPECT_TRUE(peace.endWar());
    // The comparison is exact: other case, other words and extra spaces count as no, and none of
    // them is reported as an error.
    EXPECT_FALSE(peace.presidentOnly()) << "'yes' is not 'Yes'";

    // Taken by position because the bill wins the id Shared01. It is the third letter in the file,
    // hence index 2, and the cast is right because the list holds letters only.
    const auto& shadowed =
        static_cast<const DiplomacyTaskContent&>(*content.GetTasks(TaskType::Diplomacy)[2]);
    EXPECT_FALSE(shadowed.endWar()) << "'true' is not 'Yes'";
    EXPECT_FALSE(shadowed.presidentOnly()) << "' Yes' is not 'Yes'";
}

TEST_F(ContentManagerTest, MilitaryForcesSkipNoneSlotsInSlotOrder) {
    using Force = MilitaryTaskContent::ArmedForce;
    const auto& pirates = Task<MilitaryTaskContent>("Military01");
    EXPECT_EQ(pirates.description(), "Pirates threaten our ships.");
    EXPECT_EQ(pirates.warTurn(), 2);
    // Slots that say None are left out and the rest keep their order, so the list has two entries
    // although the record has five slots.
    EXPECT_THAT(pirates.armedForces(), ElementsAre(Force::Navy, Force::Marines));
    EXPECT_EQ(pirates.successPaper().headline(), "Pirates Routed");
    EXPECT_EQ(pirates.failPaper().subheader(),
              "The [thisMilitaryBranch] failed; the [correctMilitaryBranch] was needed");

    const auto& unanswerable = Task<MilitaryTaskContent>("Military02");
    // With None in all slots the list is empty, and that is accepted. The turn may be negative as
    // well.
    EXPECT_TRUE(unanswerable.armedForces().empty());
    EXPECT_EQ(unanswerable.warTurn(), -1);
}

TEST_F(ContentManagerTest, SpeechIdsArePositionsInTheFile) {
    std::vector<std::string> ids;
    for (const SpeechContent& speech : content.GetSpeeches()) {
        ids.push_back(speech.id());
    }
    // Speeches carry no id of their own, so each is named by its position from 0. Moving a speech
    // in the file therefore changes its id.
    EXPECT_THAT(ids, ElementsAre("0", "1", "2", "3"));

    const SpeechContent* third = content.GetSpeech("2");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->issue(), IssueType::Kids);
    EXPECT_EQ(third->answer(), SpeechContent::Answer::Correct);
    EXPECT_EQ(third->content(), "Schools need books & teachers.");
    EXPECT_EQ(third->type(), SpeechContent::Type::Solution);
    // Ids are compared as text, so "02" is not "2"; "4" is one past the last of the four speeches.
    EXPECT_EQ(content.GetSpeech("02"), nullptr);
    EXPECT_EQ(content.GetSpeech("4"), nullptr);

    std::vector<std::string> kids;
    for (const SpeechContent* speech : content.GetSpeeches(IssueType::Kids)) {
        kids.push_back(speech->id());
    }
    // The filter returns the original records, so they keep the ids from the whole file and do not
    // start again at 0.
    EXPECT_THAT(kids, ElementsAre("2", "3"));
    EXPECT_TRUE(content.GetSpeeches(IssueType::Energy).empty());
}

TEST_F(ContentManagerTest, IssuesWarsNationsSkitsAndHelpAreFoundById) {
    const IssueContent* kids = content.GetIssue(IssueType::Kids);
    ASSERT_NE(kids, nullptr);
    EXPECT_EQ(kids->name(), "Kids");
    EXPECT_EQ(kids->description(), "Help the nation's children.");
    EXPECT_EQ(kids->speech(), "Every child deserves a good start.");
    EXPECT_EQ(content.GetIssue(IssueType::Energy), nullptr);
    EXPECT_EQ(content.GetIssues().size(), 2u);

    ASSERT_NE(content.GetWar("WarSea"), nullptr);
    // Line breaks inside the text are kept, as are the placeholders.
    EXPECT_EQ(content.GetWar("WarSea")->description(),
              "Ships of [warNation] block the strait.\nTrade has stopped.\nThe world is watching.");
    EXPECT_EQ(content.GetWar("WarLand"), nullptr);
    EXPECT_EQ(content.GetWars().size(), 2u);

    EXPECT_EQ(content.GetWarNationName("Nation02"), "Ostmark");
    // The empty id is simply unknown, like Nation03: the answer is nullopt, not an empty name.
    EXPECT_EQ(content.GetWarNationName(""), std::nullopt);
    EXPECT_EQ(content.GetWarNationName("Nation03"), std::nullopt);
    EXPECT_THAT(content.GetWarNationIds(), ElementsAre("Nation01", "Nation02"));

    const SkitContent* opening = content.GetSkit("Intermission_0_Opening");
    ASSERT_NE(opening, nullptr);
    ASSERT_EQ(opening->dialogs().size(), 2u);
    EXPECT_EQ(opening->dialogs()[1].speaker(), SkitContent::Speaker::Jane);
    EXPECT_EQ(opening->dialogs()[1].image(), SkitContent::Image::PressConference);
    EXPECT_EQ(opening->dialogs()[1].content(), "The new President speaks on [issue].");
    // A skit without lines is still found, which sets it apart from the unknown id below, where
    // the result is null.
    EXPECT_TRUE(content.GetSkit("Intermission_2_WarBegins")->dialogs().empty());
    EXPECT_EQ(content.GetSkit("Intermission_9_Unknown"), nullptr);

    ASSERT_NE(content.GetHelp("Instructions_State"), nullptr);
    EXPECT_EQ(content.GetHelp("Instructions_State")->title(), "State Department");
    EXPECT_EQ(content.GetHelp("Instructions_State")->content(), "Send the Secretary of State.");
    EXPECT_EQ(content.GetHelp("Instructions_Airport"), nullptr);
}

TEST_F(ContentManagerTest, LoadingAgainReplacesTheRecords) {
    // SetUp has already loaded once. If the second load added to the first, there would be 16
    // tasks instead of 8, and the repeated ids would clash.
    ASSERT_FALSE(content.LoadAll());
    EXPECT_EQ(content.GetTasks().size(), 8u);
    EXPECT_EQ(content.GetSpeeches().size(), 4u);
    EXPECT_EQ(content.GetWarNationIds().size(), 2u);
}

TEST(ContentManagerInstance, IsTheLatestManagerUntilItIsDestroyed) {
    {
        // The constructor alone sets the instance, without a load, and the destructor clears it at
        // the end of the scope, so no pointer to a dead manager remains.
        ContentManager content(FolderReader(FT_FIXTURE_DIR));
        EXPECT_EQ(ContentManager::instance, &content);
    }
    EXPECT_EQ(ContentManager::instance, nullptr);
}

TEST(ContentManagerFiles, ArePathsInTheAssetFolder) {
    // The paths are known from construction on, so nothing is loaded here.
    const ContentManager content(FolderReader(FT_FIXTURE_DIR));
    EXPECT_EQ(content.issueFile, "content/issues.xml");
    EXPECT_EQ(content.intermissionFile, "content/skits.xml");
    EXPECT_EQ(content.helpFile, "content/help.xml");
}

} // namespace
