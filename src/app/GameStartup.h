#pragma once

namespace Platform {
class Engine;
}

// Where the game itself starts once the engine, its layers and the services exist: the game
// controller, settings and content are created from here. A problem that keeps the game from
// starting is reported through Engine::ReportFatalError, which the app shows and prints.
class GameStartup {
public:
    static void Run(Platform::Engine& engine);
};
