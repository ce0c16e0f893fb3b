#pragma once

#include "console/CommandParserUtility.h"

#include <functional>
#include <string>

class Game;

// The game's developer commands, registered on the console's parser in their fixed order.
class ConsoleCommands {
public:
    using Print = std::function<void(const std::string&)>;

    // `print` shows the lines that come after a command's reply (answers of the web service). The
    // commands reach the web client, the save manager, the partner host and the views through their
    // instances and treat a missing one as a failure.
    ConsoleCommands(Lanthorn::Console::CommandParserUtility& parser, Game& game, Print print);

    int cheevosCount() const { return _cheevosCount; }

private:
    void Register();
    void CompleteNextGame();

    Lanthorn::Console::CommandParserUtility& _parser;
    Game& _game;
    Print _print;
    int _cheevosCount = 0;
};
