/*
 * Checks that displayed texts stay within the character limits of the places that show them, even
 * with the longest values in their placeholders. ContentTexts pairs content fields with limits,
 * while the table test takes its limits from TableLimit. Fill gathers the longest value for each
 * placeholder from the loaded assets, and ExpectFits fills in each text before measuring it. The
 * assets must therefore be loaded before a Fill is built.
 */
#include "ShippedAssets.h"

#include "content/BillTaskContent.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Characters, not bytes: accented names count once.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char byte : text) {
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Every placeholder is filled with the longest value it can take, so a text that fits here fits in
// every game: the longest issue name for [issue], the longest nation name for [warNation], the longer
// form of address for [gender], the longest force title for the military branches, the longest building
// help title for the departments, and the longest dignitary name and location of any letter.
class Fill {
public:
    explicit Fill(const ShippedAssets& assets) {
        const ContentManager& content = assets.content;
        for (const IssueContent& issue : content.GetIssues()) {
            Longest("[issue]", issue.name());
        }
        for (const std::string& id : content.GetWarNationIds()) {
            Longest("[warNation]", content.GetWarNationName(id).value_or(""));
        }
        for (const char* gender : {"Gender_Male", "Gender_Female"}) {
            Longest("[gender]", assets.localization.GetString(gender).value_or(""));
        }
        // A branch can stand in either role, chosen or correct, so each title competes for both
        // placeholders. The departments below are handled the same way.
        for (const auto& [force, name] : Utils::EnumNames<MilitaryTaskContent::ArmedForce>::entries) {
            const std::string title =
                assets.localization.GetString("ArmedForce_" + std::string(name) + "Title").value_or("");
            Longest("[thisMilitaryBranch]", title);
            Longest("[correctMilitaryBranch]", title);
        }
        for (const auto& [department, name] : Utils::EnumNames<DepartmentType>::entries) {
            if (const HelpContent* help = content.GetHelp("Instructions_" + std::string(name))) {
                Longest("[thisDept]", help->title());
                Longest("[correctDept]", help->title());
            }
        }
        for (const BaseTaskContent* task : content.GetTasks(TaskType::Diplomacy)) {
            const auto& letter = static_cast<const DiplomacyTaskContent&>(*task);
            Longest("[taskLocation]", letter.dignitaryLocation());
            Longest("[dignitaryName]", letter.dignitaryName());
        }
    }

    // Works on its own copy of the text. The search starts again from the front after each
    // replacement, so repeated placeholders are all filled; for the loop to end, a value must not
    // contain its own placeholder. With a longest issue name of 12 characters, "On [issue]" is
    // measured as 3 + 12 = 15.
    std::string operator()(std::string text) const {
        for (const auto& [placeholder, value] : _values) {
            for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
                text.replace(at, placeholder.size(), value);
            }
        }
        return text;
    }

private:
    // The lookup creates an empty entry if there is none, so a placeholder offered here is
    // replaced even when its values are all empty. On a tie the first value stays.
    void Longest(const std::string& placeholder, const std::string& value) {
        std::string& current = _values[placeholder];
        if (Characters(value) > Characters(current)) {
            current = value;
        }
    }

    std::map<std::string, std::string> _values;
};

struct Text {
    std::string where;
    std::string text;
    // The greatest number of characters allowed after filling; a text of exactly this length
    // passes.
    std::size_t max;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Callers end the label with "success" or "fail", which gives names such as "Diplomacy01
// successHeadline". Letters and military requests share these limits.
void AddPaper(std::vector<Text>& texts, const std::string& where, const NewspaperContent& paper) {
    texts.push_back({where + "Headline", paper.headline(), 45});
    texts.push_back({where + "Subheader", paper.subheader(), 90});
}

std::vector<Text> ContentTexts(const ContentManager& content) {
    std::vector<Text> texts;
    for (const auto& task : content.GetTasks()) {
        const std::string where = task->id() + " ";
        switch (task->type()) {
        case TaskType::Bill: {
            const auto& bill = static_cast<const BillTaskContent&>(*task);
            texts.push_back({where + "title", bill.title(), 40});
            for (const auto& policy : bill.policies()) {
                texts.push_back({where + "policy " + policy.id(), policy.content(), 100});
                texts.push_back({where + "policy " + policy.id() + " why", policy.why(), 120});
            }
            break;
        }
        case TaskType::Diplomacy: {
            const auto& letter = static_cast<const DiplomacyTaskContent&>(*task);
            texts.push_back({where + "description", letter.description(), 320});
            texts.push_back({where + "senderName", letter.senderName(), 40});
            texts.push_back({where + "dignitaryName", letter.dignitaryName(), 40});
            texts.push_back({where + "senderLocation", letter.senderLocation(), 32});
            texts.push_back({where + "dignitaryLocation", letter.dignitaryLocation(), 32});
            AddPaper(texts, where + "success", letter.successPaper());
            AddPaper(texts, where + "fail", letter.failPaper());
            break;
        }
        case TaskType::Military: {
            const auto& request = static_cast<const MilitaryTaskContent&>(*task);
            texts.push_back({where + "description", request.description(), 240});
            AddPaper(texts, where + "success", request.successPaper());
            AddPaper(texts, where + "fail", request.failPaper());
            break;
        }
        }
    }
    for (const WarContent& war : content.GetWars()) {
        int line = 0;
        // The limit holds for each line of the description, not for the whole. Empty lines are
        // numbered too, so a reported number matches the position in the text.
        for (const std::string& text : Lines(war.description())) {
            texts.push_back({"war " + war.id() + " line " + std::to_string(++line), text, 150});
        }
    }
    for (const IssueContent& issue : content.GetIssues()) {
        const std::string where = "issue " + std::string(Utils::Util::EnumName(issue.type())) + " ";
        texts.push_back({where + "name", issue.name(), 20});
        texts.push_back({where + "description", issue.description(), 260});
        texts.push_back({where + "speech", issue.speech(), 160});
    }
    for (const SpeechContent& speech : content.GetSpeeches()) {
        texts.push_back({"speech " + speech.id(), speech.content(), 100});
    }
    for (const std::string& id : ShippedAssets::CatalogueList("content_ids.txt")) {
        if (const SkitContent* skit = content.GetSkit(id)) {
            int line = 0;
            for (const auto& dialog : skit->dialogs()) {
                texts.push_back({"skit " + id + " line " + std::to_string(++line), dialog.content(), 140});
            }
        }
    }
    // The help file is read again as XML to learn the ids of its topics, which covers more than
    // the building topics. The document is kept in a local because pugixml nodes are just handles
    // into it and must not outlive it.
    const ContentDocument helpFile = content.GetXML(content.helpFile);
    for (const pugi::xml_node topic : helpFile.data().children()) {
        const std::string id = topic.attribute("id").as_string();
        const HelpContent* help = content.GetHelp(id);
        if (help) {
            texts.push_back({"help " + id + " title", help->title(), 40});
            texts.push_back({"help " + id + " text", help->content(), 600});
        }
    }
    return texts;
}

// Giving rfind position 0 makes it test the very start of the text without searching further.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The size check comes first because the unsigned subtraction would wrap around for a text shorter
// than the suffix.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The table's limits by kind of key; keys of other kinds are labels sized by their screens.
std::size_t TableLimit(const std::string& key) {
    if (StartsWith(key, "Aide_")) {
        return 180;
    }
    if (StartsWith(key, "Department_") && EndsWith(key, "Greeting")) {
        return 170;
    }
    if (StartsWith(key, "Addresses_Farewell") || key == "Congress_Start" || key == "Congress_StartWar" ||
        key == "Congress_End") {
        return 260;
    }
    return 0;
}

void ExpectFits(const std::vector<Text>& texts, const Fill& fill) {
    for (const Text& text : texts) {
        const std::string filled = fill(text.text);
        EXPECT_LE(Characters(filled), text.max) << text.where << ": longer than " << text.max
                                                << " characters once filled in: \"" << filled << "\"";
    }
}

TEST(ShippedTextLengths, ContentTextsFitTheirPapersWithTheLongestPlaceholderValues) {
    const ShippedAssets& assets = ShippedAssets::Get();
    ASSERT_FALSE(assets.contentError) << assets.contentError->Message();
    ExpectFits(ContentTexts(assets.content), Fill(assets));
}

TEST(ShippedTextLengths, AideDepartmentAndAddressTextsFitWithTheLongestPlaceholderValues) {
    const ShippedAssets& assets = ShippedAssets::Get();
    // Content is needed here as well, because Fill takes names and titles from it.
    ASSERT_FALSE(assets.contentError) << assets.contentError->Message();
    ASSERT_TRUE(assets.localization.isInitialized());
    std::vector<Text> texts;
    for (const std::string& key : assets.localization.GetKeys().value_or(std::vector<std::string>())) {
        if (const std::size_t max = TableLimit(key)) {
            texts.push_back({key, assets.localization.GetString(key).value_or(""), max});
        }
    }
    // Without this, an empty key list or renamed key prefixes would let the test pass with nothing
    // measured.
    ASSERT_FALSE(texts.empty());
    ExpectFits(texts, Fill(assets));
}

} // namespace
