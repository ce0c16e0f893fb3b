/*
 * Checks that the shipped content and table are complete enough for the game: ids and keys from
 * the catalogue lists exist, ids are unique, and tasks, wars and speeches have the parts that play
 * needs. Most tests use the ShippedContent fixture, which stops early if content failed to load,
 * so they do not report a flood of follow-on failures. The load test and the localization test
 * work on ShippedAssets directly. Expected amounts of speech lines are derived from the settings
 * sets, not written down here.
 */
#include "ShippedAssets.h"

#include "content/BillTaskContent.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

namespace {

class ShippedContent : public testing::Test {
protected:
    // GoogleTest does not run a test body after a fatal failure in SetUp, so the tests below can
    // take loaded content for granted.
    void SetUp() override { ASSERT_FALSE(assets.contentError) << assets.contentError->Message(); }

    const ContentManager& content() const { return assets.content; }

    ShippedAssets& assets = ShippedAssets::Get();
};

// An empty string is blank as well, because the search then finds nothing either.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Keeps empty lines, so positions match the source text: "a\n\nb" gives "a", "" and "b". Text
// after the last line break is always added, which means an empty text gives one empty line and a
// final line break gives an empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST(ShippedAssetsLoad, EveryContentFileAndTheTableLoadCleanly) {
    const ShippedAssets& assets = ShippedAssets::Get();
    EXPECT_FALSE(assets.contentError) << assets.contentError->Message();
    EXPECT_TRUE(assets.localization.isInitialized());
    EXPECT_FALSE(assets.localization.loadError()) << *assets.localization.loadError();
    // The streamed front() is evaluated just when the check fails, and then the list has an entry.
    EXPECT_TRUE(assets.localizationWarnings.empty()) << assets.localizationWarnings.front();
}

TEST_F(ShippedContent, EveryIdTheGameNamesExists) {
    for (const std::string& id : ShippedAssets::CatalogueList("content_ids.txt")) {
        // The list does not say what kind an id is, so each kind is tried in turn. Issues have no
        // string lookup; the id must first parse as an IssueType name, and the parse result guards
        // the dereference.
        const std::optional<IssueType> issue = Utils::Util::TryParseEnum<IssueType>(id);
        const bool found = content().Find<BaseTaskContent>(id) || content().GetSkit(id) ||
                           content().GetHelp(id) || (issue && content().GetIssue(*issue));
        EXPECT_TRUE(found) << id;
    }
}

TEST_F(ShippedContent, TasksNamedByTheGameHaveTheirKind) {
    const std::pair<const char*, TaskType> named[] = {{"BillKids01", TaskType::Bill},
                                                      {"Diplomacy01", TaskType::Diplomacy},
                                                      {"Diplomacy02", TaskType::Diplomacy},
                                                      {"Diplomacy12", TaskType::Diplomacy},
                                                      {"Military01", TaskType::Military}};
    for (const auto& [id, type] : named) {
        const BaseTaskContent* task = content().Find<BaseTaskContent>(id);
        ASSERT_NE(task, nullptr) << id;
        EXPECT_EQ(task->type(), type) << id;
    }
}

// The lookup by issue proves that a record exists but cannot reveal a second one. The pass over
// all records does, because inserting a type already in the set returns false.
TEST_F(ShippedContent, EveryIssueHasOneRecordAndEveryBuildingAHelpTopic) {
    for (const auto& [issue, name] : Utils::EnumNames<IssueType>::entries) {
        EXPECT_NE(content().GetIssue(issue), nullptr) << name;
    }
    std::set<IssueType> seen;
    for (const IssueContent& issue : content().GetIssues()) {
        EXPECT_TRUE(seen.insert(issue.type()).second)
            << "second record for " << Utils::Util::EnumName(issue.type());
    }
    for (const auto& [department, name] : Utils::EnumNames<DepartmentType>::entries) {
        EXPECT_NE(content().GetHelp("Instructions_" + std::string(name)), nullptr) << name;
    }
}

TEST_F(ShippedContent, IdsAreUniqueWhereLookupsWouldHideARecord) {
    std::set<std::string> taskIds;
    for (const auto& task : content().GetTasks()) {
        EXPECT_TRUE(taskIds.insert(task->id()).second) << "task id used twice: " << task->id();
        if (task->type() == TaskType::Bill) {
            // A new set for each bill: two bills may share a policy id, but one bill may not use
            // it twice.
            std::set<std::string> policyIds;
            for (const auto& policy : static_cast<const BillTaskContent&>(*task).policies()) {
                EXPECT_TRUE(policyIds.insert(policy.id()).second) << task->id() << " policy " << policy.id();
            }
        }
    }
    std::set<std::string> warIds;
    for (const WarContent& war : content().GetWars()) {
        EXPECT_TRUE(warIds.insert(war.id()).second) << "war id used twice: " << war.id();
    }
}

TEST_F(ShippedContent, EveryBillHasPoliciesToJudge) {
    for (const BaseTaskContent* task : content().GetTasks(TaskType::Bill)) {
        EXPECT_FALSE(static_cast<const BillTaskContent*>(task)->policies().empty()) << task->id();
    }
}

TEST_F(ShippedContent, EveryMilitaryRequestHasACorrectAnswer) {
    for (const BaseTaskContent* task : content().GetTasks(TaskType::Military)) {
        EXPECT_FALSE(static_cast<const MilitaryTaskContent*>(task)->armedForces().empty()) << task->id();
    }
}

TEST_F(ShippedContent, WarsAndNationsExistAndEveryWarFillsThreeParagraphs) {
    EXPECT_FALSE(content().GetWars().empty());
    EXPECT_FALSE(content().GetWarNationIds().empty());
    for (const WarContent& war : content().GetWars()) {
        const std::vector<std::string> lines = Lines(war.description());
        // Fatal, because the loop below indexes the first three lines. Further lines are allowed.
        // A description such as "a\n\nb" has three lines and still fails, since its second
        // paragraph is blank.
        ASSERT_GE(lines.size(), 3u) << war.id();
        for (std::size_t paragraph = 0; paragraph < 3; ++paragraph) {
            EXPECT_FALSE(IsBlank(lines[paragraph])) << war.id() << " paragraph " << paragraph + 1;
        }
    }
}

TEST_F(ShippedContent, WartimeHasLettersBeforeAndAtTheEndOfTheWar) {
    bool peaceLetter = false;
    bool warLetter = false;
    bool endWarLetter = false;
    for (const BaseTaskContent* task : content().GetTasks(TaskType::Diplomacy)) {
        const auto& letter = static_cast<const DiplomacyTaskContent&>(*task);
        // Each flag stays true once a letter has set it, so one letter of each sort is enough. The
        // two wartime flags exclude each other: a letter that ends the war does not count as an
        // ordinary war letter.
        peaceLetter |= letter.warState() == WarState::Peace;
        warLetter |= letter.warState() == WarState::War && !letter.endWar();
        endWarLetter |= letter.warState() == WarState::War && letter.endWar();
    }
    EXPECT_TRUE(peaceLetter);
    EXPECT_TRUE(warLetter);
    EXPECT_TRUE(endWarLetter);
}

// Takes the largest number of options of any checked set, so the content suffices for all of them.
// With 5 options, solutionChoices is 2 and problemChoices is 3. Each answer kind needs that many
// lines by itself, so an issue then needs at least 3 + 3 problem lines and 2 + 2 solution lines.
TEST_F(ShippedContent, EveryIssueHasEnoughSpeechLinesOfEachKind) {
    int choices = 0;
    for (const char* set : {"normal", "fast"}) {
        std::string error;
        const std::optional<Settings> settings = ShippedAssets::SettingsSet(set, error);
        ASSERT_TRUE(settings) << error;
        choices = std::max(choices, settings->generalSettings.numCongressOptions);
    }
    const int solutionChoices = choices / 2;
    const int problemChoices = choices - solutionChoices;
    for (const auto& [issue, name] : Utils::EnumNames<IssueType>::entries) {
        // Both enums serve as indexes, so their values must be 0 and 1.
        int count[2][2] = {};
        for (const SpeechContent* line : content().GetSpeeches(issue)) {
            ++count[static_cast<int>(line->type())][static_cast<int>(line->answer())];
        }
        // The order here must match the numeric values of SpeechContent::Type, because type
        // indexes both arrays.
        const int needed[2] = {problemChoices, solutionChoices};
        for (int type = 0; type < 2; ++type) {
            for (int answer = 0; answer < 2; ++answer) {
                EXPECT_GE(count[type][answer], needed[type])
                    << name << ": " << Utils::Util::EnumName(static_cast<SpeechContent::Type>(type))
                    << " lines that are "
                    << Utils::Util::EnumName(static_cast<SpeechContent::Answer>(answer));
            }
        }
    }
}

TEST(ShippedLocalization, EveryKeyTheGameLooksUpExists) {
    const ShippedAssets& assets = ShippedAssets::Get();
    ASSERT_TRUE(assets.localization.isInitialized());
    for (const std::string& key : ShippedAssets::CatalogueList("localization_keys.txt")) {
        EXPECT_TRUE(assets.localization.HasKey(key)) << key;
    }
}

} // namespace
