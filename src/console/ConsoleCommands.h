#pragma once

#include "console/CommandParserUtility.h"

#include <functional>
#include <string>
#include <vector>

class Game;
class GameSession;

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
    using Args = std::vector<std::string>;
    struct Command {
        const char* name;
        const char* help;
        std::string (ConsoleCommands::*run)(const Args&);
    };
    // In the order the console lists them.
    static const Command COMMANDS[];

    void Register();
    GameSession& session();
    // A line that comes after a command's reply.
    void Later(const std::string& line) const;
    void CompleteNextGame();

    std::string AddTask(const Args& args);
    std::string ClearQueue(const Args&);
    std::string QueueTask(const Args& args);
    std::string UnqueueTask(const Args& args);
    std::string ReloadWebConfig(const Args&);
    std::string SetAvatar(const Args& args);
    std::string StartWar(const Args& args);
    std::string EndWar(const Args&);
    std::string EndTurn(const Args&);
    std::string SetApproval(const Args& args);
    std::string SetAgenda(const Args& args);
    std::string PrintWarInfo(const Args&);
    std::string Login(const Args& args);
    std::string QuickStart(const Args&);
    std::string SetIssue(const Args& args);
    std::string ShowIntermission(const Args& args);
    std::string InviteToCongress(const Args&);
    std::string EndGame(const Args& args);
    std::string SetWarMeter(const Args& args);
    std::string SaveGame(const Args&);
    std::string SetDifficulty(const Args& args);
    std::string ShowCongressCutscene(const Args&);
    std::string ClearSave(const Args&);
    std::string MockDisconnection(const Args&);
    std::string MockConnection(const Args&);
    std::string RageQuitCongress(const Args&);
    std::string Cheevos(const Args&);
    std::string Heartbeat(const Args&);
    std::string SetTime(const Args& args);

    Lanthorn::Console::CommandParserUtility& _parser;
    Game& _game;
    Print _print;
    int _cheevosCount = 0;
};
