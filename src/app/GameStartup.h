#pragma once

#include "content/TextReader.h"

#include <functional>
#include <memory>
#include <string>

namespace Lanthorn::Console {
class CommandParserUtility;
}
namespace Platform {
class Engine;
}
class Game;
class PlayerPreferences;
class Startup;

// The game itself, composed once the engine, its canvases and the services exist: the localization
// table, the content, the settings, the game controller and its message manager, the online
// components, the view manager, the console and the start-up sequence. A problem that keeps the game
// from starting is reported through Engine::ReportFatalError, which the app shows and prints.
class GameStartup {
public:
    // Without `developerConsole` the console panel is left out; its commands still run from scripts.
    GameStartup(Platform::Engine& engine, const std::string& assetDir, bool developerConsole);
    // Makes every component class of the game known to the layout loader; the constructor does it too.
    static void RegisterComponents(Platform::Engine& engine);
    // Reads text resources of the engine's asset folder, for the content and the localization table.
    static TextReader AssetReader(Platform::Engine& engine);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // True when start-up could not even begin (e.g. a broken settings file).
    bool failedToCompose() const { return _game == nullptr; }
    // The start-up sequence has ended, on a menu or with an error.
    bool finished() const;
    bool failed() const;

    Game& game() { return *_game; }
    // Read from the preference store once the game exists; the caller overrides and applies them.
    PlayerPreferences& preferences();
    Lanthorn::Console::CommandParserUtility& commands();
    // Where the lines a command prints after its reply (answers of the web service) go instead of the
    // console panel; a console script sends them to its own output.
    void setLaterReplies(std::function<void(const std::string&)> print);
    // Nobody sits at the screen (a console script): an automatic player answers the aide and the
    // news plays by itself. Off again, the aide view answers.
    void setScriptedPlayer(bool scripted);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
    Game* _game = nullptr;
    Startup* _startup = nullptr;
};
