#pragma once

#include "console/CommandParserUtility.h"
#include "core/Enumerations.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

#include <functional>
#include <string>
#include <vector>

class Game;

// Plays a file of console lines once start-up has finished, one line per frame, and writes every
// typed line, reply and log line to its output. Besides the console's commands a line may be
//   wait <seconds>     wait that many seconds of game time
//   waitturn <turn>    wait until that turn is running
//   newgame <difficulty> <avatar>
//                      start a new game as the title menu and the avatar choice do,
//                      e.g. "newgame Fast Avatar3"
// Blank lines and lines starting with '#' are skipped.
class ConsoleScript {
public:
    using Output = std::function<void(const std::string&)>;

    ConsoleScript(Lanthorn::Console::CommandParserUtility& parser, Game& game, Output output);
    ~ConsoleScript();
    ConsoleScript(const ConsoleScript&) = delete;
    ConsoleScript& operator=(const ConsoleScript&) = delete;

    // False, with the reason in `error`, when the file cannot be read.
    bool LoadFile(const std::string& path, std::string& error);
    void LoadText(const std::string& text, std::string name = "script");
    // Starts playing on the engine's routines; needs a running engine.
    void Start();

    bool finished() const { return _finished; }
    // Lines whose command was unknown or refused.
    int failedLines() const { return _failedLines; }
    // The output of ConsoleCommands' later lines goes here too.
    void Print(const std::string& line) const;

    Platform::Event<> onFinished;

private:
    Platform::Routine Play();
    void StartNewGame(GameDifficultyType difficulty, AvatarType avatar, std::function<void()> onStarted,
                      std::function<void()> onRefused);

    Lanthorn::Console::CommandParserUtility& _parser;
    Game& _game;
    Output _output;
    std::string _name;
    std::vector<std::string> _lines;
    Platform::Subscription _log;
    Platform::RoutineHandle _routine;
    bool _finished = false;
    int _failedLines = 0;
};
