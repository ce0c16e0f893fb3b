/*
 * Each test builds a real LocalizationManager over the fixture folder, sometimes with single files
 * replaced by text held in memory, and checks the table, the load error and the log. The table is
 * loaded while the manager is constructed, so a LogCapture has to exist before the manager for the
 * load messages to be recorded. LocalizationTextBinding receives no manager from the tests: it
 * finds one through LocalizationManager::instance and passes text to the callback given to Start.
 * Lookups are checked in three states: a full table, a table cut short by an error, and no table
 * at all.
 */
#include "FolderReader.h"

#include "content/LocalizationManager.h"
#include "content/LocalizationTextBinding.h"
#include "platform/service/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using Lanthorn::Localization::LocalizationKey;
using Lanthorn::Localization::LocalizationManager;
using Lanthorn::Localization::LocalizationTextBinding;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct LogRecord {
    Platform::LogLevel level;
    std::string text;
};

// Collects the log while it lives and keeps it off standard error.
class LogCapture {
public:
    // The callback captures this, so a capture has to stay at one address while subscribed.
    // Members are built in declaration order and destroyed in reverse, so records exists before
    // the first message can arrive and outlives _subscription.
    LogCapture()
        : _subscription(
              Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& text) {
                  records.push_back({level, text});
              })) {
        Platform::Log::SetPrintToStandardError(false);
    }
    // Printing is set to true whatever it was before, so the end of an inner capture would turn it
    // on again for an outer one.
    ~LogCapture() { Platform::Log::SetPrintToStandardError(true); }

    // Keeps the order of arrival and matches the level exactly, so ElementsAre on the result
    // checks the number and order of messages of that level and ignores the others.
    std::vector<std::string> Texts(Platform::LogLevel level) const {
        std::vector<std::string> texts;
        for (const LogRecord& record : records) {
            if (record.level == level) {
                texts.push_back(record.text);
            }
        }
        return texts;
    }

    std::vector<LogRecord> records;

private:
    Platform::Subscription _subscription;
};

TEST(LocalizationManager, LoadsTheTableOnCreationWithTheFirstEntryOfEachKey) {
    LogCapture log;
    LocalizationManager localization(FolderReader(FT_FIXTURE_DIR));

    EXPECT_EQ(LocalizationManager::instance, &localization);
    EXPECT_TRUE(localization.isInitialized());
    EXPECT_FALSE(localization.loadError());
    EXPECT_EQ(localization.GetString("Congress_Start"), "Welcome to Congress, [gender] President.");
    EXPECT_EQ(localization.GetString("Dear_President"),
              "Dear President,\nthe people of [warNation] await your answer.");
    // GetKeys returns an optional, empty when no table is loaded, hence the dereference.
    EXPECT_THAT(*localization.GetKeys(),
                ElementsAre("Congress_Start", "Dear_President", "Department_DelegateProgress"));
    EXPECT_EQ(localization.GetNumKeys(), 3);
    // The reserved key and the repeated key each cost one warning but do not stop the load, which
    // is why three keys remain and loadError stays empty.
    EXPECT_THAT(
        log.Texts(Platform::LogLevel::Warning),
        ElementsAre("The key 'none' is a reserved keyword!", "The key 'Congress_Start' has duplicates!"));
}

TEST(LocalizationManager, ReservedAndUnknownKeysGiveTheMissingKeyText) {
    LogCapture log;
    LocalizationManager localization(FolderReader(FT_FIXTURE_DIR));

    EXPECT_FALSE(localization.HasKey("none"));
    EXPECT_EQ(localization.GetString("none"), "Missing localization key!");
    EXPECT_FALSE(localization.HasKey("congress_start")) << "keys are case-sensitive";
    EXPECT_EQ(localization.GetString("congress_start"), "Missing localization key!");

    // The replacement text is read at lookup time, so changing it after the load affects the next
    // GetString.
    localization.missingKey = "???";
    EXPECT_EQ(localization.GetString(LocalizationKey("Aide_Unknown")), "???");
    EXPECT_TRUE(localization.HasKey(LocalizationKey("Dear_President")));
}

// With no table, GetString gives nullopt instead of the missing-key text, so a caller can tell "no
// table" from "no such key". GetNumKeys has no such distinction and gives 0.
TEST(LocalizationManager, WithoutATableLookupsGiveNone) {
    const LocalizationManager localization(FolderReader(FT_FIXTURE_DIR), "");

    EXPECT_FALSE(localization.isInitialized());
    EXPECT_EQ(localization.GetString("Congress_Start"), std::nullopt);
    EXPECT_FALSE(localization.HasKey("Congress_Start"));
    EXPECT_EQ(localization.GetKeys(), std::nullopt);
    EXPECT_EQ(localization.GetNumKeys(), 0);
}

// The fixture table holds three keys and the new one holds one, so a count of 1 shows that the
// load replaces entries instead of merging them.
TEST(LocalizationManager, AnotherFileReplacesTheTable) {
    LogCapture log;
    LocalizationManager localization(FolderReader(FT_FIXTURE_DIR, {{"other.xml", R"(<language>
  <s id="Congress_Start">Other</s>
</language>)"}}));
    // LoadFile returns the error, if there is one, so a false result means success.
    EXPECT_FALSE(localization.LoadFile("other.xml"));
    EXPECT_EQ(localization.GetString("Congress_Start"), "Other");
    EXPECT_EQ(localization.GetNumKeys(), 1);
}

// Wraps the letter once per level, from the inside out: Nested(2) gives <i><i>b</i></i>, and
// Nested(0) gives plain b.
std::string Nested(int levels) {
    std::string xml = "b";
    for (int i = 0; i < levels; ++i) {
        xml = "<i>" + xml + "</i>";
    }
    return xml;
}

struct BrokenTable {
    const char* name;
    std::string text;
    const char* problem;
    // Keys that stay usable after the load has stopped. An empty list means the manager must not
    // count as initialized.
    std::vector<std::string> keysKept;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// in place of the raw bytes of the struct.
void PrintTo(const BrokenTable& table, std::ostream* out) {
    *out << table.name;
}

class BrokenTableTest : public testing::TestWithParam<BrokenTable> {};

TEST_P(BrokenTableTest, StopsTheLoadAndReportsWhere) {
    const BrokenTable& table = GetParam();
    LogCapture log;
    std::map<std::string, std::string> files;
    // A row without text registers no override, so the reader looks for broken.xml in the fixture
    // folder and fails to open it.
    if (!table.text.empty()) {
        files["broken.xml"] = table.text;
    }
    LocalizationManager localization(FolderReader(FT_FIXTURE_DIR, files), "broken.xml");

    // An assertion that ends the test here, because the lines below dereference the error.
    ASSERT_TRUE(localization.loadError());
    EXPECT_THAT(*localization.loadError(), HasSubstr("broken.xml"));
    EXPECT_THAT(*localization.loadError(), HasSubstr(table.problem));
    // Exactly one error is logged, and it contains the same text that loadError returns.
    EXPECT_THAT(log.Texts(Platform::LogLevel::Error), ElementsAre(HasSubstr(*localization.loadError())));
    if (table.keysKept.empty()) {
        EXPECT_FALSE(localization.isInitialized());
    } else {
        EXPECT_EQ(localization.GetKeys(), table.keysKept);
    }
}

// Faults found while walking the entries keep what came before: in EntryWithoutId, A is stored,
// the second entry stops the load, and C is not reached. Faults of the document as a whole keep
// nothing. NestedTooDeep belongs to these: its 70 levels exceed the limit of 64, and A is lost
// although it stands on an earlier line. Entries are counted from 1, and stray text between
// entries counts as one, so it is reported as entry 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTableTest,
    testing::Values(
        BrokenTable{"NotWellFormed", "<language><s id=\"A\">a</language>", "line 1: not well-formed XML", {}},
        BrokenTable{"NoLanguageElement", "<table><s id=\"A\">a</s></table>", "no 'language' element", {}},
        BrokenTable{"Unreadable", "", "cannot be read", {}},
        BrokenTable{"NestedTooDeep",
                    "<language>\n<s id=\"A\">a</s>\n<s id=\"B\">" + Nested(70) + "</s></language>",
                    "line 3: elements nest deeper than 64 levels",
                    {}},
        BrokenTable{"EntryWithoutId",
                    "<language>\n<s id=\"A\">a</s>\n<s key=\"B\">b</s>\n<s id=\"C\">c</s>\n</language>",
                    "entry 2, line 3: an element without an 'id' attribute",
                    {"A"}},
        BrokenTable{"TextBetweenEntries",
                    "<language><s id=\"A\">a</s>stray<s id=\"C\">c</s></language>",
                    "entry 2, line 1: text without an 'id' attribute",
                    {"A"}}),
    [](const testing::TestParamInfo<BrokenTable>& info) { return info.param.name; });

// A failed read returns an error but leaves the three fixture keys in place, unlike a successful
// LoadFile, which replaces them.
TEST(LocalizationManager, UnreadableFileLeavesAnEarlierTableInPlace) {
    LogCapture log;
    LocalizationManager localization(FolderReader(FT_FIXTURE_DIR));
    EXPECT_TRUE(localization.LoadFile("missing.xml"));
    EXPECT_EQ(localization.GetString("Dear_President").has_value(), true);
    EXPECT_EQ(localization.GetNumKeys(), 3);
}

TEST(LocalizationTextBinding, ShowsTheKeysTextOnStart) {
    LogCapture log;
    LocalizationManager localization(FolderReader(FT_FIXTURE_DIR));
    LocalizationTextBinding binding;
    binding.key = LocalizationKey("Department_DelegateProgress");
    std::vector<std::string> shown;
    binding.Start([&](const std::string& text) { shown.push_back(text); });
    EXPECT_THAT(shown, ElementsAre("Delegating to [thisDept]...")) << "no substitution here";

    // An unknown key and a default-constructed key both show the missing-key text. Changing the
    // key shows nothing by itself; UpdateText has to follow.
    binding.key = LocalizationKey("Aide_Unknown");
    binding.UpdateText();
    binding.key = LocalizationKey();
    binding.UpdateText();
    EXPECT_THAT(shown, ElementsAre("Delegating to [thisDept]...", "Missing localization key!",
                                   "Missing localization key!"));
}

// Start still has to be called with autoUpdate off: it stores the callback that UpdateText uses
// later.
TEST(LocalizationTextBinding, WithoutAutoUpdateWaitsForUpdateText) {
    LogCapture log;
    LocalizationManager localization(FolderReader(FT_FIXTURE_DIR));
    LocalizationTextBinding binding;
    binding.autoUpdate = false;
    binding.key = LocalizationKey("Congress_Start");
    std::vector<std::string> shown;
    binding.Start([&](const std::string& text) { shown.push_back(text); });
    EXPECT_TRUE(shown.empty());
    binding.UpdateText();
    EXPECT_THAT(shown, ElementsAre("Welcome to Congress, [gender] President."));
}

TEST(LocalizationTextBinding, WithoutAManagerLogsAndLeavesTheLabel) {
    LogCapture log;
    // The case depends on no manager being registered, so those built by earlier tests in the same
    // process must no longer be reachable through instance.
    ASSERT_EQ(LocalizationManager::instance, nullptr);
    LocalizationTextBinding binding;
    binding.key = LocalizationKey("Congress_Start");
    bool shown = false;
    binding.Start([&](const std::string&) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_THAT(log.Texts(Platform::LogLevel::Error), ElementsAre("LocalizationManager not found!"));
}

// A manager without a table is a quiet state: the label keeps its text and no error is logged, in
// contrast to a manager that is absent.
TEST(LocalizationTextBinding, WithoutATableLeavesTheLabel) {
    LogCapture log;
    LocalizationManager localization(FolderReader(FT_FIXTURE_DIR), "");
    LocalizationTextBinding binding;
    binding.key = LocalizationKey("Congress_Start");
    bool shown = false;
    binding.Start([&](const std::string&) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
}

} // namespace
