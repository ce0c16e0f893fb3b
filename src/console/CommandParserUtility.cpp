/*
 * Turns a typed line into a call of a registered function. Split cuts off the name, SplitArguments
 * divides the rest, and ParseCommand records the line, looks the name up and runs it. The built-in
 * help and macro commands feed lines back into ParseCommand, so a nesting count shared by those
 * calls bounds the depth. Names are folded when stored and when a line is split, so both sides
 * must keep using Fold for lookups to meet.
 */
#include "console/CommandParserUtility.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace Lanthorn::Console {

namespace {

// Deep enough for any sensible macro; stops a macro that runs itself before the stack runs out.
constexpr int MAX_NESTED_COMMANDS = 32;

std::string Trim(const std::string& text) {
    // The cast matters because std::isspace is undefined for negative char values, which UTF-8
    // bytes can be.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // For blank text, first is the end and last the beginning, so the comparison yields an empty
    // string.
    return first < last ? std::string(first, last) : std::string();
}

// Splits at every space outside double quotes, then drops the quotes.
std::vector<std::string> SplitArguments(const std::string& rest) {
    std::vector<bool> outsideQuotes(rest.size());
    std::size_t quotesAfter = 0;
    for (std::size_t i = rest.size(); i-- > 0;) {
        // A space separates arguments when an even number of quotes follows it. In "a b" c, one
        // quote follows the space after a, so it is kept; none follows the space before c, so it
        // splits, giving a b and c.
        outsideQuotes[i] = quotesAfter % 2 == 0;
        if (rest[i] == '"') {
            ++quotesAfter;
        }
    }
    // Starts with one empty argument, so the result is never an empty list. Two spaces in a row
    // likewise produce an empty argument between them.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == ' ' && outsideQuotes[i]) {
            args.emplace_back();
        } else if (rest[i] != '"') {
            args.back() += rest[i];
        }
    }
    return args;
}

// Control characters (a NUL byte would end the message early) shown as '?'.
std::string Printable(std::string text) {
    for (char& c : text) {
        // Without the cast, bytes from 0x80 up could be negative and count as control characters,
        // which would spoil UTF-8 text.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return text;
}

} // namespace

// Registers the built-ins through Store, since SetCommand refuses their names. Their functions
// capture this, so they stay bound to this very object and would not follow a copy.
CommandParserUtility::CommandParserUtility(int historyLength, bool ignoreCase)
    : _historyLength(historyLength), _ignoreCase(ignoreCase) {
    Store("help", "help [command]: Get help with a command.",
          [this](const std::vector<std::string>& args) { return Help(args); });
    Store("list", "list: List all commands.", [this](const std::vector<std::string>&) { return List(); });
    Store("macro", "macro [name] [command] {params...}: Map one command to another.",
          [this](const std::vector<std::string>& args) { return Macro(args); });
}

void CommandParserUtility::SetCommand(std::string name, std::string helpText, StringCommand command) {
    // The folded name is checked, so "HELP" cannot replace help when names ignore case.
    if (RESERVED_COMMANDS.count(name) > 0 || RESERVED_COMMANDS.count(Fold(name)) > 0) {
        throw CommandError("The command " + name + " is reserved!");
    }
    Store(std::move(name), std::move(helpText), std::move(command));
}

// An unknown name changes nothing. A mark from SetSecretArguments stays, so a command registered
// again under the name keeps its arguments hidden.
void CommandParserUtility::RemoveCommand(std::string name) {
    name = Fold(std::move(name));
    _names.erase(std::remove(_names.begin(), _names.end(), name), _names.end());
    _commands.erase(name);
    _commandHelp.erase(name);
}

// The command need not exist yet. Setting the mark before registration means that no line of it
// can reach the history unmarked.
void CommandParserUtility::SetSecretArguments(std::string name, std::size_t shownArguments) {
    _shownArguments[Fold(std::move(name))] = shownArguments;
}

CommandParserUtility::Line CommandParserUtility::Split(const std::string& command) const {
    const std::string text = Trim(command);
    const std::size_t space = text.find(' ');
    Line line;
    // Without a space, find returns npos and substr takes the whole text. "  Say hi there " gives
    // the name say, when case is ignored, and the rest "hi there".
    line.name = Fold(text.substr(0, space));
    if (space != std::string::npos) {
        line.rest = text.substr(space + 1);
        line.hasArguments = true;
    }
    return line;
}

// A line without a secret mark comes back unchanged. With one shown argument, "login user pass"
// becomes "login user"; the line is rebuilt from parsed pieces, so quotes are dropped.
std::string CommandParserUtility::Echo(const std::string& command) const {
    const Line line = Split(command);
    const auto secret = _shownArguments.find(line.name);
    if (secret == _shownArguments.end()) {
        return command;
    }
    std::string echo = line.name;
    const std::vector<std::string> args =
        line.hasArguments ? SplitArguments(line.rest) : std::vector<std::string>();
    for (std::size_t i = 0; i < args.size() && i < secret->second; ++i) {
        echo += " " + args[i];
    }
    return echo;
}

std::string CommandParserUtility::ParseCommand(const std::string& command) {
    const Line line = Split(command);
    // Recorded before the lookup, so a mistyped or failing line can be recalled and corrected. A
    // length of zero or less keeps no history.
    if (_historyLength > 0 && _shownArguments.count(line.name) == 0) {
        _history.push_front(command);
        // Each call adds one entry, so removing one is enough to restore the limit.
        if (static_cast<int>(_history.size()) > _historyLength) {
            _history.pop_back();
        }
    }
    const std::string& name = line.name;
    const std::vector<std::string> args =
        line.hasArguments ? SplitArguments(line.rest) : std::vector<std::string>();
    auto found = _commands.find(name);
    if (found == _commands.end()) {
        throw CommandError(Printable(name) + " is not a valid command.");
    }
    // A typed line starts at depth 0. A macro that runs itself gets 32 runs, and the next attempt
    // throws, which unwinds them all.
    if (_nesting >= MAX_NESTED_COMMANDS) {
        throw CommandError(Printable(name) + " runs too many nested commands.");
    }
    // A copy, since a command may replace or remove itself while it runs.
    const StringCommand run = found->second;
    ++_nesting;
    try {
        std::string result = run(args);
        --_nesting;
        return result;
    } catch (...) {
        // The count must drop on failure too; otherwise failed commands would add up until every
        // line was refused.
        --_nesting;
        throw;
    }
}

CommandParserUtility::Outcome CommandParserUtility::TryParseCommand(const std::string& command) {
    try {
        return {true, ParseCommand(command)};
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
}

std::vector<std::string> CommandParserUtility::FindCommandsStartWith(std::string_view str) const {
    std::vector<std::string> matching;
    for (const std::string& name : _names) {
        // A name shorter than the prefix is compared whole and fails to match, while an empty
        // prefix matches every name.
        if (std::string_view(name).substr(0, str.size()) == str) {
            matching.push_back(name);
        }
    }
    return matching;
}

std::string CommandParserUtility::Fold(std::string name) const {
    if (_ignoreCase) {
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return name;
}

void CommandParserUtility::Store(std::string name, std::string helpText, StringCommand command) {
    name = Fold(std::move(name));
    // A replaced command keeps its place in the listing and is not listed twice.
    if (_commands.count(name) == 0) {
        _names.push_back(name);
    }
    _commandHelp[name] = std::move(helpText);
    _commands[name] = std::move(command);
}

std::string CommandParserUtility::Help(const std::vector<std::string>& args) {
    if (args.empty()) {
        // Goes through ParseCommand with an argument this time, so the second call takes the
        // lookup below and the recursion ends.
        return ParseCommand("help help");
    }
    auto found = _commandHelp.find(args[0]);
    return found == _commandHelp.end() ? args[0] + " is not a valid command." : found->second;
}

std::string CommandParserUtility::List() const {
    std::string text;
    for (const std::string& name : _names) {
        text += name + "\n";
    }
    return text;
}

// Joins everything after the name into one line: "macro hi say hello there" stores "say hello
// there" under hi. A reserved name makes SetCommand throw.
std::string CommandParserUtility::Macro(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        return ParseCommand("help macro");
    }
    std::string macroText = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        macroText += " " + args[i];
    }
    const std::string helpText = args[0] + " => " + macroText;
    SetCommand(args[0], helpText,
               [this, macroText](const std::vector<std::string>&) { return ParseCommand(macroText); });
    return helpText;
}

} // namespace Lanthorn::Console
