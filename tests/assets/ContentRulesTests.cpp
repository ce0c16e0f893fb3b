/*
 * Holds the shipped game content to the rules of its design: how many records of each kind there
 * are, how they spread over departments, issues and years, and what each record must contain. The
 * content comes through ShippedAssets, and the fixture stops a test early if it did not load.
 * Tests then fetch records by type or id and count or inspect them. Most checks do not stop at the
 * first failure and name the record at fault, so one run can list many content mistakes.
 */
#include "ShippedAssets.h"

#include "content/BillTaskContent.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The departments a bill can belong to: the six with a building that carries out laws.
const DepartmentType BILL_DEPARTMENTS[] = {DepartmentType::Defense,  DepartmentType::Health,
                                           DepartmentType::Treasury, DepartmentType::Education,
                                           DepartmentType::Energy,   DepartmentType::Security};

class ContentRules : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test counts records in
    // content that failed to load.
    void SetUp() override { ASSERT_FALSE(assets.contentError) << assets.contentError->Message(); }

    const ContentManager& content() const { return assets.content; }

    // The cast is unchecked, so Record must be the class that belongs to `type`, as
    // BillTaskContent does to TaskType::Bill. The list holds pointers to the content's own
    // records, not copies.
    template <typename Record>
    std::vector<const Record*> Tasks(TaskType type) const {
        std::vector<const Record*> records;
        for (const BaseTaskContent* task : content().GetTasks(type)) {
            records.push_back(static_cast<const Record*>(task));
        }
        return records;
    }

    ShippedAssets& assets = ShippedAssets::Get();
};

// An empty string counts as blank, since there is no character to find.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Splits at newlines and skips blank pieces: "a\n\nb" yields "a", "" and "b" and returns 2, and an
// empty text returns 0.
int NonBlankLines(const std::string& text) {
    int lines = 0;
    std::size_t start = 0;
    // Start may equal the size, which gives one last empty piece after a closing newline; substr
    // allows that position.
    while (start <= text.size()) {
        // min turns the npos of a last line without a newline into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines += IsBlank(text.substr(start, end - start)) ? 0 : 1;
        start = end + 1;
    }
    return lines;
}

TEST_F(ContentRules, BillsAreEnoughForEveryDepartmentAndSpanThreeIssuesInEach) {
    const auto bills = Tasks<BillTaskContent>(TaskType::Bill);
    // Six departments with 20 bills each make only 120, so this total asks for more than the
    // department minimums below.
    EXPECT_GE(bills.size(), 130u)
        << "bills: at least 130 are needed, so a class that plays twice meets new ones";
    for (const DepartmentType department : BILL_DEPARTMENTS) {
        const std::string name(Utils::Util::EnumName(department));
        int count = 0;
        // A set, so that many bills on one issue still count as one.
        std::set<IssueType> issues;
        for (const BillTaskContent* bill : bills) {
            if (bill->department() == department) {
                ++count;
                issues.insert(bill->issue());
            }
        }
        EXPECT_GE(count, 20) << "department " << name << ": at least 20 bills are needed";
        EXPECT_GE(issues.size(), 3u) << "department " << name
                                     << ": bills of at least three issues are needed, so leaving out the "
                                        "player's issue never empties it";
    }
}

TEST_F(ContentRules, EveryBillHasThreeToFiveLinesWithAtMostThreeBadAndOneGood) {
    for (const BillTaskContent* bill : Tasks<BillTaskContent>(TaskType::Bill)) {
        const auto& policies = bill->policies();
        const auto bad =
            std::count_if(policies.begin(), policies.end(), [](const BillTaskContent::Policy& p) {
                return p.type() == BillTaskContent::Policy::Type::Bad;
            });
        EXPECT_GE(policies.size(), 3u) << bill->id() << ": a bill has 3 to 5 policy lines";
        EXPECT_LE(policies.size(), 5u) << bill->id() << ": a bill has 3 to 5 policy lines";
        EXPECT_LE(bad, 3) << bill->id() << ": a bill has at most three bad lines";
        // The limit of three bad lines would let a three-line bill be all bad; here 3 < 3 fails.
        // The cast is needed because count_if returns a signed number.
        EXPECT_LT(static_cast<std::size_t>(bad), policies.size())
            << bill->id() << ": a bill needs at least one good line";
    }
}

TEST_F(ContentRules, EveryPolicyLineSaysWhyItIsGoodOrBad) {
    for (const BillTaskContent* bill : Tasks<BillTaskContent>(TaskType::Bill)) {
        for (const auto& policy : bill->policies()) {
            EXPECT_FALSE(IsBlank(policy.why()))
                << bill->id() << " policy " << policy.id() << ": every line needs a `why` for its feedback";
            // Only an exact copy of the line is caught here.
            EXPECT_NE(policy.why(), policy.content())
                << bill->id() << " policy " << policy.id()
                << ": the `why` explains the line, it does not repeat it";
        }
    }
}

TEST_F(ContentRules, LettersCoverPeaceWarAndTheWarsEnd) {
    const auto letters = Tasks<DiplomacyTaskContent>(TaskType::Diplomacy);
    // One demand on the supply of letters: a test for membership and the least number that must
    // pass it.
    struct Kind {
        const char* name;
        std::function<bool(const DiplomacyTaskContent&)> matches;
        int minimum;
    };
    // The kinds overlap: a war-ending letter also counts as a wartime one. Ten that do not end the
    // war and four that do make 14, so the minimum of 20 wartime letters needs six more of either
    // sort.
    const Kind kinds[] = {
        {"peace-time letters", [](const auto& l) { return l.warState() == WarState::Peace; }, 60},
        {"wartime letters", [](const auto& l) { return l.warState() == WarState::War; }, 20},
        {"wartime letters that do not end the war",
         [](const auto& l) { return l.warState() == WarState::War && !l.endWar(); }, 10},
        {"war-ending letters", [](const auto& l) { return l.warState() == WarState::War && l.endWar(); }, 4},
        {"letters only the President can carry out", [](const auto& l) { return l.presidentOnly(); }, 1},
    };
    for (const Kind& kind : kinds) {
        const auto count =
            std::count_if(letters.begin(), letters.end(),
                          [&](const DiplomacyTaskContent* letter) { return kind.matches(*letter); });
        EXPECT_GE(count, kind.minimum) << kind.name << ": at least " << kind.minimum << " are needed";
    }
    for (const DiplomacyTaskContent* letter : letters) {
        EXPECT_FALSE(letter->warState() == WarState::Peace && letter->endWar())
            << letter->id() << ": only a wartime letter can end the war";
    }
    // This letter is looked up by its id, so renaming it in the content breaks the test even when
    // enough other letters end the war.
    const auto* named = content().Find<DiplomacyTaskContent>("Diplomacy12");
    // Fatal, because the next check reads through the pointer.
    ASSERT_NE(named, nullptr) << "Diplomacy12 must exist";
    EXPECT_TRUE(named->warState() == WarState::War && named->endWar()) << "Diplomacy12 must end the war";
}

TEST_F(ContentRules, MilitaryRequestsFillYearsTwoToFourWithOneToThreeRightForces) {
    const auto requests = Tasks<MilitaryTaskContent>(TaskType::Military);
    EXPECT_GE(requests.size(), 30u) << "military requests: at least 30 are needed";
    // Requests per warTurn; a year seen for the first time starts at 0.
    std::map<int, int> perYear;
    bool stayingOut = false;
    for (const MilitaryTaskContent* request : requests) {
        EXPECT_GE(request->warTurn(), 2) << request->id() << ": warTurn is 2 to 4";
        EXPECT_LE(request->warTurn(), 4) << request->id() << ": warTurn is 2 to 4";
        ++perYear[request->warTurn()];
        const auto& forces = request->armedForces();
        EXPECT_GE(forces.size(), 1u) << request->id() << ": 1 to 3 correct forces";
        EXPECT_LE(forces.size(), 3u) << request->id() << ": 1 to 3 correct forces";
        // Once one request accepts NoIntervention this stays true, whatever the later ones hold.
        stayingOut |= std::find(forces.begin(), forces.end(),
                                MilitaryTaskContent::ArmedForce::NoIntervention) != forces.end();
    }
    // The total of 30 could be met by a single year, so each year is checked for itself. Reading a
    // year without requests adds it with 0, which fails the check.
    for (const int year : {2, 3, 4}) {
        EXPECT_GT(perYear[year], 0) << "military requests: none has warTurn " << year;
    }
    EXPECT_TRUE(stayingOut) << "military requests: some must be right to stay out of";
}

TEST_F(ContentRules, WarsHaveThreeAnnouncementLinesAndEnoughEnemies) {
    EXPECT_GE(content().GetWars().size(), 3u) << "wars: at least 3 are needed";
    for (const WarContent& war : content().GetWars()) {
        // Blank lines are not counted, so line breaks around the text in the content file do no
        // harm.
        EXPECT_EQ(NonBlankLines(war.description()), 3)
            << war.id() << ": an announcement has exactly three lines";
    }
    EXPECT_GE(content().GetWarNationIds().size(), 6u) << "nations: at least 6 enemy nations are needed";
}

TEST_F(ContentRules, EveryIssueHasFourSpeechLinesOfEachKind) {
    for (const auto& [issue, name] : Utils::EnumNames<IssueType>::entries) {
        // Counts the issue's lines for each pair of type and answer.
        std::map<std::pair<SpeechContent::Type, SpeechContent::Answer>, int> count;
        for (const SpeechContent* line : content().GetSpeeches(issue)) {
            ++count[{line->type(), line->answer()}];
        }
        // Walks the pairs the enums allow, not those found, so a pair without any line is read as
        // 0 and reported.
        for (const auto& [type, typeName] : Utils::EnumNames<SpeechContent::Type>::entries) {
            for (const auto& [answer, answerName] : Utils::EnumNames<SpeechContent::Answer>::entries) {
                // The extra parentheses keep the comma inside the braces from splitting the
                // macro's arguments.
                EXPECT_GE((count[{type, answer}]), 4)
                    << "issue " << name << ": at least 4 " << typeName << " lines that are " << answerName;
            }
        }
    }
}

TEST_F(ContentRules, EverySkitHasThreeToEightLinesSpokenByBothAnchors) {
    int skits = 0;
    // The ids come from the catalogue list, not from the loaded content, so a skit the content
    // lacks is noticed.
    for (const std::string& id : ShippedAssets::CatalogueList("content_ids.txt")) {
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix.
        if (id.rfind("Intermission_", 0) != 0) {
            continue;
        }
        ++skits;
        const SkitContent* skit = content().GetSkit(id);
        ASSERT_NE(skit, nullptr) << id << ": the skit is missing";
        const auto& dialogs = skit->dialogs();
        EXPECT_GE(dialogs.size(), 3u) << id << ": a skit has 3 to 8 lines";
        EXPECT_LE(dialogs.size(), 8u) << id << ": a skit has 3 to 8 lines";
        // Collects distinct speakers; a skit in which one anchor says every line ends with a size
        // of 1 and fails.
        std::set<SkitContent::Speaker> speakers;
        for (const auto& dialog : dialogs) {
            speakers.insert(dialog.speaker());
        }
        EXPECT_EQ(speakers.size(), 2u) << id << ": both anchors speak in every skit";
    }
    // An exact count, so adding a skit to the list or removing one means changing this number too.
    EXPECT_EQ(skits, 20) << "skits: the game shows 20 of them";
}

TEST_F(ContentRules, HelpHasEveryBuildingAndSixGameplayTopics) {
    // Walks every named department, not just BILL_DEPARTMENTS; "Defense" leads to the topic
    // "Instructions_Defense".
    for (const auto& [department, name] : Utils::EnumNames<DepartmentType>::entries) {
        const std::string id = "Instructions_" + std::string(name);
        const HelpContent* help = content().GetHelp(id);
        ASSERT_NE(help, nullptr) << id << ": every building needs a help topic";
        EXPECT_FALSE(IsBlank(help->title()) || IsBlank(help->content())) << id << ": empty title or text";
    }
    // The number and names of the gameplay topics are not fixed, so their ids are read from the
    // help file itself. The document is kept in a variable because its XML nodes are only handles
    // into it.
    const ContentDocument document = content().GetXML(content().helpFile);
    ASSERT_TRUE(document.problem().empty()) << document.problem();
    int gameplay = 0;
    for (const pugi::xml_node topic : document.data().children()) {
        // A topic without an id reads as an empty string and is skipped by the prefix test.
        const std::string id = topic.attribute("id").as_string();
        if (id.rfind("Gameplay_", 0) != 0) {
            continue;
        }
        // Looking the id up again checks that the topic in the file also reached the loaded
        // content.
        const HelpContent* help = content().GetHelp(id);
        ASSERT_NE(help, nullptr) << id;
        EXPECT_FALSE(IsBlank(help->title()) || IsBlank(help->content())) << id << ": empty title or text";
        ++gameplay;
    }
    EXPECT_GE(gameplay, 6) << "help: at least six Gameplay_ topics are needed";
}

} // namespace
