// Any lines typed into the console: each runs, is refused with a message, or defines a macro; the
// parser survives macros that call themselves and commands that remove themselves.
#include "FuzzInput.h"

#include "console/CommandParserUtility.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Lanthorn::Console::CommandParserUtility;
    // Built anew for each input, so macros and removed commands do not carry over to the next one.
    // The 8 is the history length checked below.
    CommandParserUtility parser(8, true);
    parser.SetCommand("echo", "echo {words...}: Say the words.", [](const std::vector<std::string>& args) {
        std::string said;
        for (const auto& arg : args) {
            said += arg + "|";
        }
        return said;
    });
    // Takes the path where a handler refuses by throwing; the text gives the outcome a message to
    // carry.
    parser.SetCommand("fail", "fail: Refuse.", [](const std::vector<std::string>&) -> std::string {
        throw CommandParserUtility::CommandError("refused");
    });
    parser.SetCommand("forget", "forget [name]: Remove a command.",
                      [&parser](const std::vector<std::string>& args) {
                          // Without an argument the command removes itself while its own handler
                          // is still running.
                          parser.RemoveCommand(args.empty() ? "forget" : args[0]);
                          return std::string("forgotten");
                      });
    parser.SetCommand("login", "login [user] [password]: Sign in.",
                      [](const std::vector<std::string>& args) { return std::to_string(args.size()); });
    parser.SetSecretArguments("login", 1);

    std::istringstream lines(FuzzInput::Text(data, size));
    for (std::string line; std::getline(lines, line);) {
        const CommandParserUtility::Outcome outcome = parser.TryParseCommand(line);
        // Only a refusal needs a text. A success may be empty, as when echo gets no words and
        // returns an empty string.
        if (!outcome.succeeded && outcome.text.empty()) {
            FuzzInput::Broken("a refusal without a message: " + line);
        }
        parser.Echo(line);
        // A line shorter than two characters is safe here: substr from 0 returns what there is,
        // even for an empty line.
        parser.FindCommandsStartWith(line.substr(0, 2));
        if (static_cast<int>(parser.history().size()) > 8) {
            FuzzInput::Broken("the history outgrew its length");
        }
    }
    return 0;
}
