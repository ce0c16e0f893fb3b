/*
 * Feeds lines of text to the console parser from a routine on the engine, so a script can span
 * many frames. Loading splits the text into lines, and Start resets the results and launches Play,
 * which handles the waiting and new-game lines itself and passes the others to the parser. Load
 * before starting and not during play, because the routine reads the line list as it goes.
 * Replies, errors and log messages all leave through Print.
 */
#include "console/ConsoleScript.h"

#include "core/Enumerations.h"
#include "flow/Game.h"
#include "online/SaveManager.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/service/Log.h"
#include "util/Util.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// For "  ab " the first kept index is 2 and the last is 3, so 3 - 2 + 1 = 2 characters are copied.
// The carriage return is in the set because files are read in binary mode and may have Windows
// line ends.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

} // namespace

ConsoleScript::ConsoleScript(Lanthorn::Console::CommandParserUtility& parser, Game& game, Output output)
    : _parser(parser), _game(game), _output(std::move(output)) {
    // The subscription is kept in a member so that log messages keep reaching the output while the
    // script object exists.
    _log = Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& message) {
        Print(std::string("[") + Platform::LogLevelName(level) + "] " + message);
    });
}

ConsoleScript::~ConsoleScript() {
    // The routine works on this object's members, so it is stopped before they are destroyed.
    _routine.Stop();
}

void ConsoleScript::Print(const std::string& line) const {
    if (_output) {
        _output(line);
    }
}

bool ConsoleScript::LoadFile(const std::string& path, std::string& error) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        error = "Cannot read console script '" + path + "'.";
        return false;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    LoadText(text.str(), path);
    return true;
}

// Replaces the earlier lines and name. Blank lines are kept, so an index still matches its place
// in the file; empty text leaves no lines, and such a script finishes as soon as it runs.
void ConsoleScript::LoadText(const std::string& text, std::string name) {
    _name = std::move(name);
    _lines.clear();
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        _lines.push_back(line);
    }
}

void ConsoleScript::Start() {
    // Without an engine nothing is played and onFinished is not raised, so a caller must not wait
    // for it.
    if (!Platform::Engine::instance) {
        Platform::Log::Error("ConsoleScript: no engine to run '" + _name + "'.");
        return;
    }
    _finished = false;
    _failedLines = 0;
    _routine = Platform::Engine::instance->routines().Start(Play());
}

Platform::Routine ConsoleScript::Play() {
    for (std::size_t index = 0; index < _lines.size(); ++index) {
        const std::string line = Trim(_lines[index]);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::vector<std::string> words = Words(line);
        // Counted from 1 as editors do: index 4 of "script" is reported as "script:5".
        const std::string where = _name + ":" + std::to_string(index + 1);
        if (words[0] == "wait" || words[0] == "waitturn") {
            char* end = nullptr;
            // The number is parsed only when there are exactly two words, and it must fill the
            // second one: "wait 1.5" passes, while "wait 2s" and "wait -1" are counted as failed.
            const double value = words.size() == 2 ? std::strtod(words[1].c_str(), &end) : 0;
            if (words.size() != 2 || end != words[1].c_str() + words[1].size() || value < 0) {
                ++_failedLines;
                Print("> " + line);
                Print(where + ": expected '" + words[0] + " <number>'.");
                continue;
            }
            Print("> " + line);
            if (words[0] == "wait") {
                co_await Platform::WaitSeconds(static_cast<float>(value));
            } else {
                const int turn = static_cast<int>(value);
                // The turn must match exactly and be active, so a turn that has already gone by is
                // not accepted in its place. A fraction was cut off above: 3.7 waits for turn 3.
                Platform::WaitUntil turnRunning(
                    [this, turn] { return _game.session().currentTurn() == turn && _game.isTurnActive(); });
                co_await std::move(turnRunning);
            }
            continue;
        }
        if (words[0] == "newgame") {
            Print("> " + line);
            const auto difficulty =
                words.size() == 3 ? Utils::Util::TryParseEnum<GameDifficultyType>(words[1]) : std::nullopt;
            const auto avatar =
                words.size() == 3 ? Utils::Util::TryParseEnum<AvatarType>(words[2]) : std::nullopt;
            if (!difficulty || !avatar) {
                ++_failedLines;
                Print(where + ": expected 'newgame <Normal|Fast> <Avatar0..Avatar11>'.");
                continue;
            }
            // Both flags live in the routine's frame, so the callbacks can refer to them while it
            // is suspended. One of them must be raised for the script to move on.
            bool started = false;
            bool refused = false;
            StartNewGame(
                *difficulty, *avatar, [&started] { started = true; }, [&refused] { refused = true; });
            Platform::WaitUntil decided([&started, &refused] { return started || refused; });
            co_await std::move(decided);
            if (refused) {
                ++_failedLines;
                Print(where + ": the save manager could not start a new game.");
            }
            continue;
        }
        // Prints the parser's echo and not the raw line, which may hold a password.
        Print("> " + _parser.Echo(line));
        const auto outcome = _parser.TryParseCommand(line);
        if (!outcome.succeeded) {
            // A failed command is counted, and the script carries on with the next line.
            ++_failedLines;
        }
        Print(outcome.text);
        co_await Platform::WaitFrame();
    }
    // Set before the event is raised, so a handler that asks finished() gets true.
    _finished = true;
    Print("Console script finished: " + _name);
    onFinished.Raise();
}

void ConsoleScript::StartNewGame(GameDifficultyType difficulty, AvatarType avatar,
                                 std::function<void()> onStarted, std::function<void()> onRefused) {
    // What the title menu and the avatar choice do: a fresh session, the difficulty, then the avatar.
    auto begin = [this, difficulty, avatar, onStarted] {
        _game.session().setDifficulty(difficulty);
        _game.StartNewGame(avatar);
        onStarted();
    };
    // The save manager may answer later, so `begin` holds copies of its values. Without a manager
    // the session is reset here and `begin` runs at once; onRefused is not used on that path.
    if (SaveManager::instance != nullptr) {
        SaveManager::instance->NewGame(begin, onRefused);
    } else {
        _game.session().Reset();
        begin();
    }
}
