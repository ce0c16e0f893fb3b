/*
 * Pins down how the console parser splits a line, finds the command and reports failure. Most
 * tests share a fixture whose echo command both records its arguments and returns them in
 * brackets, so a test can check the split itself or the text that comes back. ParseCommand returns
 * the command's text or throws, while TryParseCommand puts the text or the failure message into an
 * outcome. Lines run in one test leave commands, macros and history behind for the later lines of
 * that test, so their order matters.
 */
#include "console/CommandParserUtility.h"

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lanthorn::Console::CommandParserUtility;
using Strings = std::vector<std::string>;

// A parser with an "echo" command that shows its arguments one per line between brackets.
class CommandParserUtilityTest : public ::testing::Test {
protected:
    // The parser keeps up to 100 history lines and ignores case in command names. The handler
    // captures this, so it writes to the fixture that owns the parser.
    CommandParserUtilityTest() : parser(100, true) {
        parser.SetCommand("Echo", "echo {args}: Repeat the arguments.", [this](const Strings& args) {
            received = args;
            std::string text;
            for (const std::string& arg : args) {
                text += "[" + arg + "]";
            }
            return text;
        });
    }

    // Runs a line that must fail and returns its message. TryParseCommand is used because
    // ParseCommand would throw instead; the line is printed if it succeeds after all.
    std::string Failure(const std::string& line) {
        const auto outcome = parser.TryParseCommand(line);
        EXPECT_FALSE(outcome.succeeded) << line;
        return outcome.text;
    }

    CommandParserUtility parser;
    Strings received;
};

TEST_F(CommandParserUtilityTest, SplitsArgumentsAtSpacesOutsideQuotes) {
    struct Case {
        std::string line;
        Strings args;
    };
    // Blanks around the whole line are dropped, but each space inside it separates: two spaces
    // between a and b give an empty argument in the middle. Quotes only protect spaces and vanish,
    // so say"hello there"now stays one argument, and a bare pair of quotes is one empty argument.
    const Case cases[] = {
        {"echo", {}},
        {"  echo  ", {}},
        {"echo a b", {"a", "b"}},
        {"echo \"New York\" x", {"New York", "x"}},
        {"echo say\"hello there\"now", {"sayhello therenow"}},
        {"echo a  b", {"a", "", "b"}},
        {"echo \"\"", {""}},
        {"\techo one\t", {"one"}},
    };
    for (const Case& c : cases) {
        // The marker shows that the handler really ran: without it, a skipped command would look
        // the same as one called with no arguments.
        received = {"untouched"};
        EXPECT_NO_THROW(parser.ParseCommand(c.line)) << c.line;
        EXPECT_EQ(received, c.args) << c.line;
    }
    EXPECT_EQ(parser.ParseCommand("echo \"a b\" c"), "[a b][c]");
}

TEST_F(CommandParserUtilityTest, NamesIgnoreCaseButHelpLooksUpAsTyped) {
    EXPECT_EQ(parser.ParseCommand("ECHO Hi"), "[Hi]");
    EXPECT_EQ(parser.ParseCommand("help echo"), "echo {args}: Repeat the arguments.");
    // Names are stored in lower case and a call is lowered before the lookup, but the argument of
    // help is not, so ECHO runs and yet has no help.
    EXPECT_EQ(parser.ParseCommand("help ECHO"), "ECHO is not a valid command.");
    EXPECT_EQ(parser.Commands(), (Strings{"help", "list", "macro", "echo"}));
}

TEST_F(CommandParserUtilityTest, CaseSensitiveParserKeepsNamesAsGiven) {
    CommandParserUtility strict(10, false);
    strict.SetCommand("Go", "Go: go.", [](const Strings&) { return std::string("went"); });
    EXPECT_EQ(strict.ParseCommand("Go"), "went");
    EXPECT_THROW(strict.ParseCommand("go"), CommandParserUtility::CommandError);
    EXPECT_EQ(strict.ParseCommand("list"), "help\nlist\nmacro\nGo\n");
}

TEST_F(CommandParserUtilityTest, BuiltInCommandsAnswerWithTheirTexts) {
    EXPECT_EQ(parser.ParseCommand("help"), "help [command]: Get help with a command.");
    EXPECT_EQ(parser.ParseCommand("help list"), "list: List all commands.");
    EXPECT_EQ(parser.ParseCommand("help nothing"), "nothing is not a valid command.");
    EXPECT_EQ(parser.ParseCommand("list"), "help\nlist\nmacro\necho\n");
    EXPECT_EQ(parser.ParseCommand("macro"),
              "macro [name] [command] {params...}: Map one command to another.");
    EXPECT_EQ(parser.ParseCommand("macro only"),
              "macro [name] [command] {params...}: Map one command to another.");
}

TEST_F(CommandParserUtilityTest, MacroRunsItsOwnLineAndIgnoresItsArguments) {
    // The macro keeps its words joined by spaces, without the quotes. "big world" therefore falls
    // apart into two arguments when greet runs.
    EXPECT_EQ(parser.ParseCommand("macro greet echo hello \"big world\""), "greet => echo hello big world");
    EXPECT_EQ(parser.ParseCommand("help greet"), "greet => echo hello big world");
    EXPECT_EQ(parser.ParseCommand("greet ignored args"), "[hello][big][world]");

    parser.ParseCommand("macro m list");
    const std::size_t before = parser.history().size();
    EXPECT_EQ(parser.ParseCommand("M extra"), "help\nlist\nmacro\necho\ngreet\nm\n");
    // One call adds two lines: first "M extra" as typed, then "list" as the macro runs it. The
    // newest line stands at the front, so "list" comes first.
    EXPECT_EQ(parser.history().size(), before + 2);
    EXPECT_EQ(parser.history().front(), "list");
    EXPECT_EQ(*std::next(parser.history().begin()), "M extra");
}

TEST_F(CommandParserUtilityTest, FailuresCarryTheirMessages) {
    EXPECT_EQ(Failure("nothing here"), "nothing is not a valid command.");
    EXPECT_EQ(Failure("Nothing"), "nothing is not a valid command.");
    EXPECT_EQ(Failure(""), " is not a valid command.");
    EXPECT_EQ(Failure("macro help list"), "The command help is reserved!");
    // The refused macro must leave the built-in command as it was.
    EXPECT_EQ(parser.ParseCommand("help help"), "help [command]: Get help with a command.");
    EXPECT_EQ(Failure("macro LIST help"), "The command LIST is reserved!");
    EXPECT_EQ(parser.ParseCommand("list"), "help\nlist\nmacro\necho\n");

    parser.SetCommand("boom", "boom: fails.",
                      [](const Strings&) -> std::string { throw std::runtime_error("kaboom"); });
    EXPECT_EQ(Failure("boom"), "kaboom");
    // A reserved name is refused at registration, before any line is run.
    EXPECT_THROW(parser.SetCommand("macro", "", {}), CommandParserUtility::CommandError);
}

// A NUL byte would end the message where it stands; control characters show as '?'.
TEST_F(CommandParserUtilityTest, AnUnknownNameWithControlCharactersIsShownWhole) {
    // The length is given because a string built from the literal alone would end at the leading
    // NUL. The seven characters are NUL, the four of nope, 0x01 and x.
    EXPECT_EQ(Failure(std::string("\0nope\x01x", 7)), "?nope?x is not a valid command.");
}

TEST_F(CommandParserUtilityTest, SelfRunningMacrosFailInsteadOfRecursingForever) {
    parser.ParseCommand("macro loop loop");
    EXPECT_EQ(Failure("loop"), "loop runs too many nested commands.");
    // The target pong does not exist yet: a macro is accepted without a check of its command,
    // which is what makes a cycle of two possible.
    parser.ParseCommand("macro ping pong");
    parser.ParseCommand("macro pong ping");
    EXPECT_EQ(Failure("ping"), "ping runs too many nested commands.");
    // The nesting count must be back at zero after a failure, or later commands would be refused
    // too.
    EXPECT_EQ(parser.ParseCommand("echo still works"), "[still][works]");
}

TEST_F(CommandParserUtilityTest, ReplacingAndRemovingCommands) {
    parser.SetCommand("ECHO", "echo: quiet.", [](const Strings&) { return std::string("quiet"); });
    EXPECT_EQ(parser.ParseCommand("echo loud"), "quiet");
    EXPECT_EQ(parser.ParseCommand("help echo"), "echo: quiet.");
    // Replacing a command keeps its place in the list and adds no second entry.
    EXPECT_EQ(parser.Commands(), (Strings{"help", "list", "macro", "echo"}));

    parser.RemoveCommand("Echo");
    EXPECT_EQ(Failure("echo"), "echo is not a valid command.");
    EXPECT_EQ(parser.ParseCommand("help echo"), "echo is not a valid command.");
    EXPECT_EQ(parser.Commands(), (Strings{"help", "list", "macro"}));
}

TEST_F(CommandParserUtilityTest, FindsCommandsByPrefixInRegistrationOrder) {
    parser.SetCommand("money", "", [](const Strings&) { return std::string(); });
    parser.SetCommand("mail", "", [](const Strings&) { return std::string(); });
    EXPECT_EQ(parser.FindCommandsStartWith("m"), (Strings{"macro", "money", "mail"}));
    EXPECT_EQ(parser.FindCommandsStartWith("ma"), (Strings{"macro", "mail"}));
    EXPECT_EQ(parser.FindCommandsStartWith("mail"), (Strings{"mail"}));
    EXPECT_TRUE(parser.FindCommandsStartWith("x").empty());
    // The empty prefix matches everything: three built-in commands, echo, money and mail.
    EXPECT_EQ(parser.FindCommandsStartWith("").size(), 6u);
}

TEST_F(CommandParserUtilityTest, SecretArgumentsStayOutOfTheHistoryAndTheEcho) {
    // One argument may be shown and those after it are secret, so Echo keeps "ada" and drops the
    // password. The handler still receives both.
    parser.SetSecretArguments("echo", 1);
    const std::string line = "ECHO ada \"s3cret pass\"";
    EXPECT_EQ(parser.ParseCommand(line), "[ada][s3cret pass]");
    EXPECT_TRUE(parser.history().empty());
    EXPECT_EQ(parser.Echo(line), "echo ada");
    EXPECT_EQ(parser.Echo("echo"), "echo");
    // A command without secret arguments is echoed exactly as typed, spaces included.
    EXPECT_EQ(parser.Echo(" list  x"), " list  x");
}

TEST(CommandParserUtilityHistoryTest, KeepsTheNewestLinesAsTyped) {
    // With room for two lines, the third pushes out "list". The unknown command counts as well,
    // since a line is kept even if it fails.
    CommandParserUtility parser(2, true);
    parser.ParseCommand("list");
    parser.ParseCommand(" HELP list ");
    parser.TryParseCommand("unknown");
    EXPECT_EQ(parser.history(), (std::list<std::string>{"unknown", " HELP list "}));

    CommandParserUtility none(0, true);
    none.ParseCommand("list");
    EXPECT_TRUE(none.history().empty());
}

} // namespace
