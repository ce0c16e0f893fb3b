#pragma once

#include <functional>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Lanthorn::Console {

// The registry and parser of the console's text commands, with a bounded history of typed lines.
class CommandParserUtility {
public:
    using StringCommand = std::function<std::string(const std::vector<std::string>& args)>;

    // A refused or unknown command; its message is what the console shows.
    class CommandError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The outcome of a line: the command's result, or the failure's message.
    struct Outcome {
        bool succeeded;
        std::string text;
    };

    inline static const std::set<std::string> RESERVED_COMMANDS = {"help", "list", "macro"};

    CommandParserUtility(int historyLength, bool ignoreCase);

    // Throws CommandError for a reserved name.
    void SetCommand(std::string name, std::string helpText, StringCommand command);
    void RemoveCommand(std::string name);

    // Lines of the command never enter the history, and Echo shows only their first `shownArguments`
    // arguments (a login shows its user name, never its password).
    void SetSecretArguments(std::string name, std::size_t shownArguments);
    // The line as it may be shown back to the player.
    std::string Echo(const std::string& command) const;

    // Records the line in the history (unless its arguments are secret) and runs it. Throws CommandError for
    // an unknown name; whatever a command throws passes through.
    std::string ParseCommand(const std::string& command);
    // As ParseCommand, but every failure, a command's own included, becomes an unsuccessful outcome.
    Outcome TryParseCommand(const std::string& command);

    // Registered names, in registration order.
    const std::vector<std::string>& Commands() const { return _names; }
    std::vector<std::string> FindCommandsStartWith(std::string_view str) const;

    // Typed lines, newest first.
    const std::list<std::string>& history() const { return _history; }

private:
    struct Line {
        std::string name;
        std::string rest;
        bool hasArguments = false;
    };

    // The trimmed line cut into its folded name and the text of its arguments.
    Line Split(const std::string& command) const;
    std::string Fold(std::string name) const;
    void Store(std::string name, std::string helpText, StringCommand command);

    std::string Help(const std::vector<std::string>& args);
    std::string List() const;
    std::string Macro(const std::vector<std::string>& args);

    std::list<std::string> _history;
    int _historyLength;
    bool _ignoreCase;
    int _nesting = 0;
    std::vector<std::string> _names;
    std::map<std::string, StringCommand> _commands;
    std::map<std::string, std::string> _commandHelp;
    std::map<std::string, std::size_t> _shownArguments;
};

} // namespace Lanthorn::Console
