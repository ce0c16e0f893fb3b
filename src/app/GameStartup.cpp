/*
 * Builds the objects of a running game in the order they depend on each other and keeps them alive
 * in one private struct. The constructor loads the settings first and stops there if that fails,
 * leaving the game pointer null, which finished() and failed() both report as true. Otherwise it
 * creates the content holders, the game and what the game points to, adds the scene components
 * that live on the engine's frames, and connects the console commands. The Startup component comes
 * last and carries on by itself over later frames.
 */
#include "app/GameStartup.h"

#include "app/AideViewChannel.h"
#include "app/AppScreens.h"
#include "app/OnlineGameServices.h"
#include "app/Startup.h"

#include "console/CommandConsole.h"
#include "console/CommandParserUtility.h"
#include "console/ConsoleCommands.h"
#include "console/HeadlessAide.h"
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "core/SettingsManager.h"
#include "flow/Game.h"
#include "flow/MessageManager.h"
#include "flow/PlayerPreferences.h"
#include "flow/SettingsLoader.h"
#include "online/Analytics.h"
#include "online/LumenpadConnector.h"
#include "online/SaveManager.h"
#include "online/WebManager.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Device.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/view/ViewManager.h"

namespace {

// The controller is a plain object; this advances its turn clock with the engine's frames.
class GameClock : public Platform::Component {
protected:
    void Update() override {
        // The node belongs to the engine's scene and not to GameStartup, so the check covers
        // frames in which there is no game.
        if (Game::instance != nullptr) {
            Game::instance->Tick(engine().time().deltaTime());
        }
    }
};

} // namespace

// Members are destroyed from the last to the first, so the order is a rule: the commands go before
// the parser they were given, the messages before the game they refer to, and the content and
// settings outlast the game.
struct GameStartup::Parts {
    std::unique_ptr<Lanthorn::Localization::LocalizationManager> localization;
    std::unique_ptr<ContentManager> content;
    std::unique_ptr<SettingsManager> settings;
    // Outlive the controller that points at them.
    std::unique_ptr<OnlineGameServices> services;
    std::unique_ptr<AppScreens> screens;
    std::unique_ptr<AideViewChannel> aide;
    // Created on the first call of setScriptedPlayer and then kept, even when the aide view takes
    // over again.
    std::unique_ptr<HeadlessAide> automaticPlayer;
    std::unique_ptr<Game> game;
    std::unique_ptr<PlayerPreferences> preferences;
    std::unique_ptr<MessageManager> messages;
    std::unique_ptr<Lanthorn::Console::CommandParserUtility> ownParser;
    std::unique_ptr<ConsoleCommands> commands;
    // Not owned: it is a component on the panel in the scene. When it is null, `ownParser` is set
    // instead, so the commands have a parser either way.
    Lanthorn::Console::CommandConsole* console = nullptr;
    std::function<void(const std::string&)> laterReplies;
};

void GameStartup::RegisterComponents(Platform::Engine& engine) {
    Startup::RegisterComponents(engine.components());
    engine.components().Register<Lanthorn::Console::CommandConsole>();
}

GameStartup::GameStartup(Platform::Engine& engine, const std::string& assetDir, bool developerConsole)
    : _parts(std::make_unique<Parts>()) {
    // Has to come before the first Instantiate below, since the layouts name components that the
    // loader must know.
    RegisterComponents(engine);

    std::string error;
    _parts->settings = SettingsLoader::Load(assetDir, error);
    if (!_parts->settings) {
        // After this return the game, preferences and parser do not exist, so callers check
        // failedToCompose() before they use game(), preferences() or commands().
        engine.ReportFatalError(error);
        return;
    }
    TextReader reader = AssetReader(engine);
    _parts->localization = std::make_unique<Lanthorn::Localization::LocalizationManager>(reader);
    _parts->content = std::make_unique<ContentManager>(reader);
    _parts->game = std::make_unique<Game>();
    _game = _parts->game.get();
    _parts->preferences = std::make_unique<PlayerPreferences>();
    const Platform::Services& platform = Platform::Services::current();
    // Without a device service the reduced-motion argument is simply false.
    _parts->preferences->Load(platform.preferences,
                              platform.device != nullptr && platform.device->prefersReducedMotion());
    _parts->screens = std::make_unique<AppScreens>();
    _game->setScreens(_parts->screens.get());
    _parts->messages = std::make_unique<MessageManager>(*_game);

    Platform::Node& root = engine.scene().root();
    engine.layouts().Instantiate("Prefabs/DeviceTier", root);
    engine.layouts().Instantiate("Prefabs/FocusRing", root);
    root.AddChild("GameClock").AddComponent<GameClock>();
    auto& views = root.AddChild("ViewManager").AddComponent<Platform::ViewManager>();
    _parts->aide = std::make_unique<AideViewChannel>(views);
    _game->setAide(_parts->aide.get());

    Platform::Node& online = root.AddChild("Online");
    WebManager& web = online.AddComponent<WebManager>();
    SaveManager& saves = online.AddComponent<SaveManager>();
    online.AddComponent<LumenpadConnector>();
    online.AddComponent<Tarrow::Analytics>();
    Game* game = _game;
    _parts->services = std::make_unique<OnlineGameServices>(saves, web);
    game->setServices(_parts->services.get());
    // The hooks ask the game for its session on each call, because setSession can replace it and a
    // stored session pointer would go stale. A loaded session is handed over with its ownership.
    saves.setGameHooks(
        {[game] { return &game->session(); },
         [game](std::unique_ptr<GameSession> session) { game->setSession(std::move(session)); },
         [game] { game->UpdatePlaytime(); }});

    Lanthorn::Console::CommandParserUtility* parser = nullptr;
    // The panel needs both the flag and a front canvas. If either is missing, or the layout gives
    // no panel, the console stays null and the parser below is used.
    if (Platform::Canvas* front = Platform::Canvas::Find(engine.scene(), Platform::Canvas::FRONT);
        front != nullptr && developerConsole) {
        Platform::Node* panel = engine.layouts().Instantiate("Prefabs/CommandConsole", front->node());
        _parts->console =
            panel != nullptr ? panel->GetComponent<Lanthorn::Console::CommandConsole>() : nullptr;
    }
    if (_parts->console != nullptr) {
        parser = &_parts->console->commands();
    } else {
        _parts->ownParser = std::make_unique<Lanthorn::Console::CommandParserUtility>(20, true);
        parser = _parts->ownParser.get();
    }
    Parts* parts = _parts.get();
    // The target is chosen anew for each line, so setLaterReplies takes effect after construction
    // too: first the caller's function, then the console, then the log. The lambda holds a plain
    // pointer to Parts, which owns the commands and so outlives them.
    _parts->commands = std::make_unique<ConsoleCommands>(*parser, *_game, [parts](const std::string& line) {
        if (parts->laterReplies) {
            parts->laterReplies(line);
        } else if (parts->console != nullptr) {
            parts->console->AddMessage(line);
        } else {
            Platform::Log::Info(line);
        }
    });

    // Added last because its routine reads the view manager and the content manager through their
    // instances.
    _startup = &root.AddChild("Startup").AddComponent<Startup>();
}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares it.
GameStartup::~GameStartup() = default;

TextReader GameStartup::AssetReader(Platform::Engine& engine) {
    // The reader keeps a reference to the engine, so the engine must outlive each copy, including
    // those given to the localization and content managers. A missing text comes back as nullopt,
    // not as an empty string.
    return [&engine](const std::string& path) -> std::optional<std::string> {
        if (auto text = engine.resources().Text(path)) {
            return *text;
        }
        return std::nullopt;
    };
}

// A game that could not be composed counts as finished, so a loop that waits for the end of
// start-up does not wait forever.
bool GameStartup::finished() const {
    return _game == nullptr || (_startup != nullptr && _startup->finished());
}

bool GameStartup::failed() const {
    return _game == nullptr || (_startup != nullptr && _startup->failed());
}

void GameStartup::setScriptedPlayer(bool scripted) {
    if (_game == nullptr) {
        return;
    }
    if (!_parts->automaticPlayer) {
        _parts->automaticPlayer = std::make_unique<HeadlessAide>(*_game);
    }
    // The cast gives both branches a common type, since the two aide classes do not convert to
    // each other.
    _game->setAide(scripted ? static_cast<AideChannel*>(_parts->automaticPlayer.get()) : _parts->aide.get());
    _parts->screens->setScriptedPlayer(scripted);
}

void GameStartup::setLaterReplies(std::function<void(const std::string&)> print) {
    // An empty function sends later lines back to the console, or to the log when there is none.
    _parts->laterReplies = std::move(print);
}

PlayerPreferences& GameStartup::preferences() {
    return *_parts->preferences;
}

Lanthorn::Console::CommandParserUtility& GameStartup::commands() {
    return _parts->console != nullptr ? _parts->console->commands() : *_parts->ownParser;
}
