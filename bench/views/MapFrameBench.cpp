/*
 * Times one frame of the map screen in three ways: the update alone with no window, the frame
 * drawn by the software renderer into a 1920x1080 off-screen window, and the same with the render
 * targets reset before each frame. MapFrame does all loading and set-up in its constructor, so
 * none of it falls inside the timed loops, which only call Frame(). Frame() moves the game and
 * then the engine on by one fixed step, rewinds the clock before the turn can end and turns the
 * walker round after he arrives, so the load stays alike for any number of iterations.
 */
#include "app/AppScreens.h"
#include "app/GameStartup.h"
#include "app/Startup.h"
#include "audio/SoundManager.h"
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "core/SettingsManager.h"
#include "flow/Game.h"
#include "flow/SettingsLoader.h"
#include "map/Waypoint.h"
#include "map/WaypointManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/view/ViewManager.h"
#include "platform/view/ViewNames.h"
#include "views/hud/HudView.h"
#include "views/hud/OverlayView.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr float STEP = 1.0f / 60.0f;
// Frame() rewinds the clock once it passes half of this, 300 seconds, which takes about 18,000
// steps of 1/60 second.
constexpr float TURN_SECONDS = 600;

// A turn-1 map during play: the HUD with its clock running, the sidebar's meters, a full task queue,
// and the President walking back and forth between the Airport and the Capitol. Without a window
// the frame is its update half; with the software renderer it is the whole frame.
struct MapFrame {
    explicit MapFrame(Platform::Window* window) : engine({window, FT_ASSET_DIR, STEP}) {
        Platform::Log::SetPrintToStandardError(false);
        Platform::Canvas::CreateLayers(engine.scene());
        Startup::RegisterComponents(engine.components());
        content.LoadAll();
        std::string error;
        if (auto loaded = SettingsLoader::Load(FT_ASSET_DIR, error)) {
            settings = std::make_unique<SettingsManager>(loaded->normalSettings(), loaded->hardSettings(),
                                                         [this] { return game.session().difficulty(); });
        }
        Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
        // The game keeps a plain pointer to a member of this struct, which the destructor takes
        // back.
        game.setScreens(&screens);
        views = &engine.scene().root().AddChild("ViewManager").AddComponent<Platform::ViewManager>();
        Load(Platform::Canvas::BACK, Platform::ViewNames<GameplayView>());
        Load(Platform::Canvas::MID, Platform::ViewNames<HudView, OverlayView>());
        GameSession& session = game.session();
        session.Reset();
        session.setCurrentTurn(1);
        session.SetApproval(64, false);
        session.SetAgenda(38, false);
        views->GetView<GameplayView>()->Show();
        Frame();
        game.screens().PlaceAvatarAtWhiteHouse();
        int queued = 0;
        // The queue is filled to the settings' limit, or with fewer tasks if the content runs out
        // first.
        for (const auto& task : content.GetTasks()) {
            if (queued == Game::settings().tasks.maxQueuedTasks) {
                break;
            }
            session.AddPlayerTask(task->id(), -1);
            ++queued;
        }
        game.turnTimer().Reset(TURN_SECONDS, false);
        game.turnTimer().Start();
        views->GetView<HudView>()->Show();
        game.screens().SetHudOptions({});
        PlayerControl& player = *views->GetView<GameplayView>()->player();
        // Arrival only sets a flag; the next Frame() picks the new destination, so the walk is not
        // restarted from inside the player's own callback.
        _arrive = player.onArrive.Subscribe([this] { _walkBack = true; });
        Walk("Capitol");
        // Two simulated seconds (120 steps of 1/60) pass before anything is timed, so the first
        // frames after the views open are not measured.
        for (int i = 0; i < 120; ++i) {
            Frame();
        }
    }
    ~MapFrame() {
        _arrive.Reset();
        game.setScreens(nullptr);
        Lanthorn::Audio::SoundManager::Destroy();
    }
    MapFrame(const MapFrame&) = delete;
    MapFrame& operator=(const MapFrame&) = delete;

    // Loading reports its end through a callback, so frames are run until it comes, at most 100.
    // Frame() can run here before there is a player, because _walkBack stays false until the
    // constructor subscribes to onArrive.
    void Load(const char* canvas, std::vector<std::string> names) {
        bool done = false;
        views->LoadViews([&done] { done = true; }, canvas, std::move(names));
        for (int i = 0; i < 100 && !done; ++i) {
            Frame();
        }
    }
    // The map must be loaded and the name must be one of its waypoints, since both lookups are
    // dereferenced directly.
    void Walk(const std::string& to) {
        GameplayView& map = *views->GetView<GameplayView>();
        map.player()->SetDestination(*map.waypointManager()->GetWaypointByName(to));
        _destination = to;
    }
    void Frame() {
        if (_walkBack) {
            _walkBack = false;
            Walk(_destination == "Capitol" ? "Airport" : "Capitol");
        }
        // However many frames the benchmark asks for, they stay in the middle of the turn.
        if (game.turnTimer().time() > TURN_SECONDS / 2) {
            game.turnTimer().setTime(0);
        }
        game.Tick(STEP);
        engine.Tick(STEP);
    }

    // Declared first because the initializers of content and texts below read their assets through
    // it; it is also destroyed last.
    Platform::Engine engine;
    ContentManager content{GameStartup::AssetReader(engine)};
    Lanthorn::Localization::LocalizationManager texts{GameStartup::AssetReader(engine)};
    AppScreens screens;
    Game game;
    std::unique_ptr<SettingsManager> settings;
    Platform::ViewManager* views = nullptr;

private:
    Platform::Subscription _arrive;
    std::string _destination;
    bool _walkBack = false;
};

void BM_MapUpdateWithHud(benchmark::State& state) {
    MapFrame f(nullptr);
    for (auto _ : state) {
        f.Frame();
    }
    // Shows that the walk was still going when timing stopped, so the figure was not taken from a
    // standing President.
    state.counters["walking"] = f.views->GetView<GameplayView>()->player()->isMoving() ? 1 : 0;
}
BENCHMARK(BM_MapUpdateWithHud)->Repetitions(5)->ReportAggregatesOnly(true);

std::unique_ptr<Platform::SdlWindow> SoftwareWindow1080p(benchmark::State& state) {
    Platform::SdlWindow::Options options;
    options.width = 1920;
    options.height = 1080;
    options.offscreen = true;
    options.assetFolder = FT_ASSET_DIR;
    std::string error;
    auto window = Platform::SdlWindow::Open(options, error);
    if (!window) {
        // The caller gets null together with the reported error and must return before its timing
        // loop.
        state.SkipWithError(("no off-screen window: " + error).c_str());
    }
    return window;
}

// The renderer draws again only where the frame changed: the clock, the meters and the walker.
void BM_MapFrameWithHudSoftware1080p(benchmark::State& state) {
    auto window = SoftwareWindow1080p(state);
    if (!window) {
        return;
    }
    // The window is declared before the frame and so outlives the engine, which holds only a raw
    // pointer to it.
    MapFrame f(window.get());
    for (auto _ : state) {
        f.Frame();
    }
    state.counters["partial"] = window->sdlRenderer().partialFrames();
}
BENCHMARK(BM_MapFrameWithHudSoftware1080p)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every frame drawn whole, as after the window was exposed or resized.
void BM_MapFrameWithHudSoftware1080pWhole(benchmark::State& state) {
    auto window = SoftwareWindow1080p(state);
    if (!window) {
        return;
    }
    MapFrame f(window.get());
    for (auto _ : state) {
        // The reset sits inside the loop, so its own cost is part of the measured time.
        window->sdlRenderer().ResetTargets();
        f.Frame();
    }
}
BENCHMARK(BM_MapFrameWithHudSoftware1080pWhole)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
