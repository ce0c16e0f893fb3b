/*
 * Checks how game content loads step by step and how a bad file stops it. The readers serve
 * fixture files from a folder, with single files swapped for broken text or made unreadable. A
 * table of cases drives one parameterised test: each case breaks one file, runs the load until it
 * stops, and compares the error's file, record, id and problem with what the table expects, then
 * the message and the log. The remaining tests cover a load that succeeds, the records kept from
 * before an error, and the exact wording of messages.
 */
#include "FolderReader.h"

#include "content/ContentManager.h"
#include "platform/service/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace {

// Each Step reads one file and returns true while there is more to do. The call after the last
// file reads nothing: it runs the callback and returns false.
TEST(ContentLoad, LoadsOneFilePerStepThenCompletesOnTheNextStep) {
    ContentManager content(FolderReader(FT_FIXTURE_DIR));
    int completions = 0;
    ContentLoad load = content.LoadData([&] { ++completions; });
    EXPECT_FLOAT_EQ(load.progress(), 0.0f);

    EXPECT_TRUE(load.Step());
    EXPECT_EQ(content.GetIssues().size(), 2u);
    EXPECT_TRUE(content.GetWars().empty()) << "the war file waits for the next step";

    // Starts at 2 because the first file was read above.
    for (int step = 2; step <= ContentLoad::FILE_COUNT; ++step) {
        EXPECT_TRUE(load.Step());
    }
    EXPECT_FLOAT_EQ(load.progress(), 1.0f);
    EXPECT_NE(content.GetHelp("Instructions_Defense"), nullptr);
    // Every file is read and progress is full, yet the load is not done: completion belongs to the
    // next step, so the callback must not have run.
    EXPECT_FALSE(load.done());
    EXPECT_EQ(completions, 0);

    EXPECT_FALSE(load.Step());
    EXPECT_TRUE(load.done());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(load.error());

    // Stepping a finished load has no effect; in particular the callback does not run a second
    // time.
    EXPECT_FALSE(load.Step());
    EXPECT_EQ(completions, 1);
}

// A bills file whose second record is `second`.
std::string BillsWithSecond(const std::string& second) {
    // The first record is valid, so an error in the text passed in is reported as record 2, which
    // proves that records are counted and not just the first one blamed.
    return R"(<data>
  <bill id="BillKids01"><title>T</title><issue>Kids</issue><department>Health</department><policies/></bill>
  )" + second +
           R"(
</data>)";
}

// One broken file and the error it must give. An empty text means that the file cannot be read at
// all, not that it is empty. Records count from 1, and record 0 marks an error of the whole file,
// with no record or id to name. The problem need only be a part of the reported text, so a case
// can leave out wording it does not care about.
struct ErrorCase {
    const char* name;
    const char* file;
    std::string text;
    int record;
    const char* recordId;
    const char* problem;
};

// Wraps a text in that many b elements, from the inside out: Nested(2) gives "<b><b>text</b></b>".
std::string Nested(int levels) {
    std::string xml = "text";
    for (int i = 0; i < levels; ++i) {
        xml = "<b>" + xml + "</b>";
    }
    return xml;
}

std::vector<ErrorCase> ErrorCases() {
    // These shared pieces are valid, so each case has only the one mistake it is named for. A
    // piece that lacked an element would let the loader stop at that instead.
    const std::string policyTail = "<issue>Kids</issue><department>Health</department>";
    const std::string paper = "<successHeadline>a</successHeadline><successSubheader>b</successSubheader>"
                              "<failHeadline>c</failHeadline><failSubheader>d</failSubheader>";
    // The fifth slot is left out on purpose: cases add it themselves, give it an unknown force, or
    // omit it to test the missing element.
    const std::string forces = "<armedForce1>Army</armedForce1><armedForce2>None</armedForce2>"
                               "<armedForce3>None</armedForce3><armedForce4>None</armedForce4>";
    // Some cases sit just past a rule. 80 nested elements exceed the limit of 64, and 3000000000
    // is a whole number but more than a signed 32-bit integer holds, whose largest value is
    // 2147483647. Speeches have no id in the file and are named by position from 0, so the second
    // speech is record 2 with id "1". A comment takes up a position too: after one good speech it
    // is reported as record 2.
    return {
        {"NotWellFormed", "content/bills.xml", "<data><bill id=\"B1\"><title>T</bill></data>", 0, "",
         "not well-formed XML"},
        {"NoDataElement", "content/wars.xml", "<wars><war id=\"W\"><description>x</description></war></wars>",
         0, "", "no 'data' element"},
        {"Unreadable", "content/help.xml", "", 0, "", "cannot be read"},
        {"NestedTooDeep", "content/help.xml",
         "<data><topic id=\"Instructions_Defense\"><title>" + Nested(80) + "</title></topic></data>", 0, "",
         "elements nest deeper than 64 levels"},
        {"MissingAttribute", "content/help.xml",
         "<data><topic id=\"Instructions_Defense\"><title>a</title><content>b</content></topic>"
         "<topic><title>a</title><content>b</content></topic></data>",
         2, "", "missing attribute 'id'"},
        {"MissingElement", "content/bills.xml",
         BillsWithSecond("<bill id=\"BillKids02\"><issue>Kids</issue><department>Health</department>"
                         "<policies/></bill>"),
         2, "BillKids02", "missing element 'title'"},
        {"MissingPoliciesElement", "content/bills.xml",
         BillsWithSecond("<bill id=\"BillKids02\"><title>T</title>" + policyTail + "</bill>"), 2,
         "BillKids02", "missing element 'policies'"},
        {"UnknownIssueName", "content/bills.xml",
         BillsWithSecond("<bill id=\"BillKids02\"><title>T</title><issue>Kidz</issue>"
                         "<department>Health</department><policies/></bill>"),
         2, "BillKids02", "element 'issue' has unknown IssueType value 'Kidz'"},
        {"UnknownIssueAttribute", "content/issues.xml",
         "<data><issue "
         "id=\"Taxes\"><name>a</name><description>b</description><speech>c</speech></issue></data>",
         1, "Taxes", "attribute 'id' has unknown IssueType value 'Taxes'"},
        {"PolicyWithoutType", "content/bills.xml",
         BillsWithSecond("<bill id=\"BillKids02\"><title>T</title>" + policyTail +
                         "<policies><policy id=\"p1\"><text>a</text><type>Good</type></policy>"
                         "<policy id=\"p2\"><text>b</text></policy></policies></bill>"),
         2, "BillKids02", "policies: policy 2 (id 'p2'): missing element 'type'"},
        {"EmptyPolicyReason", "content/bills.xml",
         BillsWithSecond("<bill id=\"BillKids02\"><title>T</title>" + policyTail +
                         "<policies><policy id=\"p1\"><text>a</text><type>Good</type><why> </why></policy>"
                         "</policies></bill>"),
         2, "BillKids02", "policies: policy 1 (id 'p1'): element 'why' is empty"},
        {"RepeatedPolicyReason", "content/bills.xml",
         BillsWithSecond("<bill id=\"BillKids02\"><title>T</title>" + policyTail +
                         "<policies><policy id=\"p1\"><text>a</text><type>Good</type><why>b</why></policy>"
                         "<policy id=\"p2\"><text>a</text><type>Bad</type><why>b</why><why>c</why></policy>"
                         "</policies></bill>"),
         2, "BillKids02", "policies: policy 2 (id 'p2'): element 'why' is written more than once"},
        {"CommentAmongPolicies", "content/bills.xml",
         BillsWithSecond("<bill id=\"BillKids02\"><title>T</title>" + policyTail +
                         "<policies><!-- draft --><policy id=\"p1\"><text>a</text><type>Good</type></policy>"
                         "</policies></bill>"),
         2, "BillKids02", "policies: a comment where policy 1 is expected"},
        {"CommentAmongRecords", "content/speeches.xml",
         "<data><speech><issue>Kids</issue><answer>Correct</answer><content>a</content><type>Problem</type></"
         "speech>"
         "<!-- more lines later --></data>",
         2, "", "a comment stands where a record element is expected"},
        {"UnknownAnswerNamesThePositionalId", "content/speeches.xml",
         "<data><speech><issue>Kids</issue><answer>Correct</answer><content>a</content><type>Problem</type></"
         "speech>"
         "<speech><issue>Kids</issue><answer>Right</answer><content>a</content><type>Problem</type></"
         "speech></data>",
         2, "1", "element 'answer' has unknown SpeechContent::Answer value 'Right'"},
        {"CommentAmongDialogs", "content/skits.xml",
         "<data><skit><id>Intermission_0_Opening</id><dialogs><!-- todo --></dialogs></skit></data>", 1,
         "Intermission_0_Opening", "dialogs: a comment where line 1 is expected"},
        {"UnknownSpeaker", "content/skits.xml",
         "<data><skit><id>Intermission_0_Opening</id><dialogs><d><speaker>Bob</speaker><image>GoodWar</image>"
         "<content>x</content></d></dialogs></skit></data>",
         1, "Intermission_0_Opening",
         "dialogs: line 1: element 'speaker' has unknown SkitContent::Speaker value 'Bob'"},
        {"SkitIdAsAttribute", "content/skits.xml",
         "<data><skit id=\"Intermission_0_Opening\"><dialogs/></skit></data>", 1, "Intermission_0_Opening",
         "missing element 'id'"},
        {"RepeatedSkitId", "content/skits.xml",
         "<data><skit><id>Intermission_0_Opening</id><dialogs/></skit>"
         "<skit><id>Intermission_0_Opening</id><dialogs/></skit></data>",
         2, "Intermission_0_Opening", "skit id 'Intermission_0_Opening' is already used"},
        {"RepeatedNationId", "content/nations.xml",
         "<data><n id=\"N1\"><name>A</name></n><n id=\"N2\"><name>B</name></n><n "
         "id=\"N1\"><name>C</name></n></data>",
         3, "N1", "nation id 'N1' is already used"},
        {"WarTurnNotANumber", "content/military.xml",
         "<data><m id=\"Military01\"><description>x</description><warTurn>two</warTurn>" + forces +
             "<armedForce5>None</armedForce5>" + paper + "</m></data>",
         1, "Military01", "element 'warTurn' is not a whole number: 'two'"},
        {"WarTurnWithFraction", "content/military.xml",
         "<data><m id=\"Military01\"><description>x</description><warTurn>1.5</warTurn>" + forces +
             "<armedForce5>None</armedForce5>" + paper + "</m></data>",
         1, "Military01", "is not a whole number: '1.5'"},
        {"WarTurnTooLarge", "content/military.xml",
         "<data><m id=\"Military01\"><description>x</description><warTurn>3000000000</warTurn>" + forces +
             "<armedForce5>None</armedForce5>" + paper + "</m></data>",
         1, "Military01", "is not a whole number: '3000000000'"},
        {"MissingForceSlot", "content/military.xml",
         "<data><m id=\"Military01\"><description>x</description><warTurn>1</warTurn>" + forces + paper +
             "</m></data>",
         1, "Military01", "missing element 'armedForce5'"},
        {"UnknownForce", "content/military.xml",
         "<data><m id=\"Military01\"><description>x</description><warTurn>1</warTurn>" + forces +
             "<armedForce5>Coastguard</armedForce5>" + paper + "</m></data>",
         1, "Military01",
         "element 'armedForce5' has unknown MilitaryTaskContent::ArmedForce value 'Coastguard'"},
        {"UnknownWarState", "content/diplomacy.xml",
         "<data><l id=\"Diplomacy01\"><senderName>a</senderName><senderLocation>b</senderLocation>"
         "<description>c</description><dignitaryName>d</dignitaryName><dignitaryLocation>e</"
         "dignitaryLocation>"
         "<warState>Wartime</warState><endWar>No</endWar><presidentOnly>No</presidentOnly>" +
             paper + "</l></data>",
         1, "Diplomacy01", "element 'warState' has unknown WarState value 'Wartime'"},
    };
}

// GoogleTest finds this function by the type of its argument and uses it to print a parameter, so
// a failure shows the case name instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& error, std::ostream* out) {
    *out << error.name;
}

class ContentErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ContentErrorTest, StopsTheLoadAtTheRecordAndNamesFileRecordAndProblem) {
    const ErrorCase& error = GetParam();
    std::map<std::string, std::string> overrides;
    // Only a case with text replaces its file here. An override with an empty text would be a
    // readable, empty file, which is a different error.
    if (!error.text.empty()) {
        overrides[error.file] = error.text;
    }
    TextReader reader = FolderReader(FT_FIXTURE_DIR, overrides);
    if (error.text.empty()) {
        // The capture copies the current reader before the assignment replaces it. Capturing it by
        // reference would make the new reader call itself for each other path. Returning nullopt
        // is how a reader says that a file cannot be read.
        reader = [fixtures = reader, file = std::string(error.file)](const std::string& path) {
            return path == file ? std::nullopt : fixtures(path);
        };
    }
    ContentManager content(reader);
    std::vector<std::string> logged;
    // The errors are expected here, so they are kept out of the test output and collected through
    // the subscription instead.
    Platform::Log::SetPrintToStandardError(false);
    auto subscription = Platform::Log::onMessage().Subscribe(
        [&](Platform::LogLevel, const std::string& text) { logged.push_back(text); });
    bool completed = false;
    ContentLoad load = content.LoadData([&] { completed = true; });
    // The work happens in the condition: Step returns false on an error as well as on completion,
    // so the loop ends either way.
    while (load.Step()) {
    }
    // Restored before the first assertion, since a failing ASSERT leaves the test at once and
    // would keep the output off for the tests that follow.
    Platform::Log::SetPrintToStandardError(true);

    ASSERT_TRUE(load.error());
    // A failed load is not a finished one: done stays false and the callback never runs, so a
    // caller has to look at error to tell that the load has stopped.
    EXPECT_FALSE(load.done());
    EXPECT_FALSE(completed);
    EXPECT_EQ(load.error()->file, error.file);
    EXPECT_EQ(load.error()->record, error.record);
    EXPECT_EQ(load.error()->recordId, error.recordId);
    EXPECT_THAT(load.error()->problem, HasSubstr(error.problem));
    // An error of the whole file has record 0 and need not point to a line, so a line is demanded
    // only where a record is named.
    if (error.record > 0) {
        EXPECT_GT(load.error()->line, 0);
    }

    const std::string message = load.error()->Message();
    EXPECT_THAT(message, HasSubstr(error.file));
    EXPECT_THAT(message, HasSubstr(error.problem));
    if (error.record > 0) {
        EXPECT_THAT(message, HasSubstr("record " + std::to_string(error.record)));
    }
    // Compares the first character because recordId is a plain character pointer; an empty id
    // leaves nothing to look for in the message.
    if (*error.recordId != '\0') {
        EXPECT_THAT(message, HasSubstr(std::string("id '") + error.recordId + "'"));
    }
    // The log line may hold more than the message, so it is enough that one line contains it.
    EXPECT_THAT(logged, testing::Contains(HasSubstr(message)));

    // The help file is read after the other files in the table, so an error in any of those leaves
    // this topic unloaded. Cases that break the help file itself are skipped: in MissingAttribute
    // the first record is this very topic and is read before the bad one.
    if (std::string(error.file) != "content/help.xml") {
        EXPECT_EQ(content.GetHelp("Instructions_Defense"), nullptr)
            << "files after the bad one stay unloaded";
    }
}

// The case name becomes part of the test name, so names in the table must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ContentErrorTest, testing::ValuesIn(ErrorCases()),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(ContentError, KeepsTheRecordsReadBeforeTheBadOne) {
    // The second bill has a title but no issue, so the load stops there, after BillKids01 was
    // stored.
    ContentManager content(FolderReader(
        FT_FIXTURE_DIR,
        {{"content/bills.xml", BillsWithSecond("<bill id=\"BillKids02\"><title>T</title></bill>")}}));
    Platform::Log::SetPrintToStandardError(false);
    const std::optional<ContentError> error = content.LoadAll();
    Platform::Log::SetPrintToStandardError(true);

    ASSERT_TRUE(error);
    EXPECT_NE(content.Find<BaseTaskContent>("BillKids01"), nullptr);
    EXPECT_EQ(content.Find<BaseTaskContent>("BillKids02"), nullptr);
    // Shows the order of the files: diplomacy comes after bills and is never reached, while the
    // skits come before them and stay available.
    EXPECT_EQ(content.Find<BaseTaskContent>("Diplomacy01"), nullptr);
    EXPECT_NE(content.GetSkit("Intermission_0_Opening"), nullptr);
}

TEST(ContentError, MessageNamesFileRecordIdLineAndProblem) {
    const ContentError error{"content/bills.xml", 3, "BillKids03", 27, "missing element 'title'"};
    EXPECT_EQ(
        error.Message(),
        "Content file 'content/bills.xml', record 3 (id 'BillKids03'), line 27: missing element 'title'");
    const ContentError fileError{"content/wars.xml", 0, "", 0, "the file cannot be read"};
    EXPECT_EQ(fileError.Message(), "Content file 'content/wars.xml': the file cannot be read");
}

} // namespace
