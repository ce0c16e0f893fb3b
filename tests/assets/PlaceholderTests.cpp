/*
 * Checks that the bracketed placeholders in shipped texts are ones the game fills in at the place
 * where each text is shown. Texts are gathered into Text records, each carrying a label and the
 * extra placeholders allowed for it, and ExpectOnlyKnownPlaceholders compares the tokens found in
 * them with EVERYWHERE and those extras. One test feeds it the loaded content through
 * ContentTexts, the other the localization table with TABLE_EXTRAS. Both read the shared
 * ShippedAssets instance, so neither loads files of its own.
 */
#include "ShippedAssets.h"

#include "content/BillTaskContent.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Replaced in every displayed text.
const std::set<std::string> EVERYWHERE = {"[issue]", "[gender]", "[warNation]"};

// Replaced only by the screens that show these texts.
const std::map<std::string, std::set<std::string>> TABLE_EXTRAS = {
    {"Department_DelegateProgress", {"[thisDept]"}},
    {"Department_DelegateBillSuccess", {"[thisDept]"}},
    {"Department_DelegateBillFail", {"[thisDept]", "[correctDept]"}},
    {"Department_AirportGreeting", {"[taskLocation]"}},
    {"Department_AirportAnotherDiplomacy", {"[taskLocation]"}},
    {"Department_DefenseNoInterventionSuccessSubheader", {"[thisMilitaryBranch]"}},
};

// The label goes into the failure message, and extras widens the allowed set for this one text
// without affecting its neighbours.
struct Text {
    std::string where;
    std::string text;
    std::set<std::string> extras;
};

// Returns tokens with their brackets, in text order and with repeats, so they can be compared
// directly with the sets above. A token needs at least one letter, digit or underscore between the
// brackets: "[issue]" is found, while "[]" and "[two words]" pass as ordinary text. The regex is
// static so that it is built once rather than for each text.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex token(R"(\[[A-Za-z0-9_]+\])");
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), token); match != std::sregex_iterator();
         ++match) {
        found.push_back(match->str());
    }
    return found;
}

// Uses EXPECT rather than ASSERT, so one run reports every unknown placeholder instead of stopping
// at the first. Matching is exact and case-sensitive: "[Issue]" fails although "[issue]" is
// allowed.
void ExpectOnlyKnownPlaceholders(const std::vector<Text>& texts) {
    for (const Text& text : texts) {
        for (const std::string& placeholder : Placeholders(text.text)) {
            EXPECT_TRUE(EVERYWHERE.count(placeholder) != 0 || text.extras.count(placeholder) != 0)
                << text.where << ": " << placeholder << " is never replaced there";
        }
    }
}

// Builds one record per field, because the allowed extras differ between fields of the same task.
// A new field that players see has to be added here to be checked.
std::vector<Text> ContentTexts(const ContentManager& content) {
    std::vector<Text> texts;
    // Leaving out extras means that just the EVERYWHERE placeholders are allowed.
    auto add = [&](const std::string& where, const std::string& text, std::set<std::string> extras = {}) {
        texts.push_back({where, text, std::move(extras)});
    };
    for (const auto& task : content.GetTasks()) {
        const std::string where = task->id() + " ";
        switch (task->type()) {
        case TaskType::Bill: {
            const auto& bill = static_cast<const BillTaskContent&>(*task);
            add(where + "title", bill.title());
            for (const auto& policy : bill.policies()) {
                add(where + "policy " + policy.id(), policy.content());
            }
            break;
        }
        case TaskType::Diplomacy: {
            const auto& letter = static_cast<const DiplomacyTaskContent&>(*task);
            add(where + "senderName", letter.senderName());
            add(where + "senderLocation", letter.senderLocation());
            add(where + "description", letter.description());
            add(where + "dignitaryName", letter.dignitaryName());
            add(where + "dignitaryLocation", letter.dignitaryLocation());
            add(where + "successHeadline", letter.successPaper().headline());
            // The success subheader is the one letter field that may name the dignitary; the same
            // token in the headline or in the failure paper is reported.
            add(where + "successSubheader", letter.successPaper().subheader(), {"[dignitaryName]"});
            add(where + "failHeadline", letter.failPaper().headline());
            add(where + "failSubheader", letter.failPaper().subheader());
            break;
        }
        case TaskType::Military: {
            const auto& request = static_cast<const MilitaryTaskContent&>(*task);
            // Both failure texts may name the chosen branch and the correct one. On success the
            // correct branch has no token of its own, and the headline gets no extras at all.
            const std::set<std::string> fail = {"[thisMilitaryBranch]", "[correctMilitaryBranch]"};
            add(where + "description", request.description());
            add(where + "successHeadline", request.successPaper().headline());
            add(where + "successSubheader", request.successPaper().subheader(), {"[thisMilitaryBranch]"});
            add(where + "failHeadline", request.failPaper().headline(), fail);
            add(where + "failSubheader", request.failPaper().subheader(), fail);
            break;
        }
        }
    }
    for (const WarContent& war : content.GetWars()) {
        add("war " + war.id(), war.description());
    }
    for (const IssueContent& issue : content.GetIssues()) {
        const std::string where = "issue " + std::string(Utils::Util::EnumName(issue.type())) + " ";
        add(where + "name", issue.name());
        add(where + "description", issue.description());
        add(where + "speech", issue.speech());
    }
    for (const SpeechContent& speech : content.GetSpeeches()) {
        add("speech " + speech.id(), speech.content());
    }
    for (const std::string& id : content.GetWarNationIds()) {
        add("nation " + id, content.GetWarNationName(id).value_or(""));
    }
    // Help topics are reached by building their ids from the department names, so a topic whose id
    // does not follow that pattern is not collected by this loop.
    for (const auto& [department, name] : Utils::EnumNames<DepartmentType>::entries) {
        if (const HelpContent* help = content.GetHelp("Instructions_" + std::string(name))) {
            add("help " + help->id() + " title", help->title());
            add("help " + help->id() + " content", help->content());
        }
    }
    // The catalogue mixes ids of several kinds. GetSkit returns null for an id that is not a skit,
    // and such ids are passed over here.
    for (const std::string& id : ShippedAssets::CatalogueList("content_ids.txt")) {
        if (const SkitContent* skit = content.GetSkit(id)) {
            int line = 0;
            for (const auto& dialog : skit->dialogs()) {
                add("skit " + id + " line " + std::to_string(++line), dialog.content());
            }
        }
    }
    return texts;
}

TEST(ShippedPlaceholders, ContentUsesOnlyPlaceholdersThatAreReplacedWhereItIsShown) {
    const ShippedAssets& assets = ShippedAssets::Get();
    ASSERT_FALSE(assets.contentError) << assets.contentError->Message();
    ExpectOnlyKnownPlaceholders(ContentTexts(assets.content));
}

TEST(ShippedPlaceholders, TableUsesOnlyPlaceholdersThatAreReplacedWhereItIsShown) {
    const ShippedAssets& assets = ShippedAssets::Get();
    ASSERT_TRUE(assets.localization.isInitialized());
    std::vector<Text> texts;
    const std::vector<std::string> keys = assets.localization.GetKeys().value_or(std::vector<std::string>());
    for (const std::string& key : keys) {
        // A key missing from TABLE_EXTRAS gets an empty set. "Department_DelegateBillFail" may
        // therefore use "[correctDept]", while the same token under "Department_DelegateProgress"
        // fails.
        const auto extras = TABLE_EXTRAS.find(key);
        texts.push_back({key, *assets.localization.GetString(key),
                         extras == TABLE_EXTRAS.end() ? std::set<std::string>() : extras->second});
    }
    ExpectOnlyKnownPlaceholders(texts);
}

} // namespace
