#pragma once

#include "platform/event/Event.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Geometry.h"
#include "platform/service/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class ComponentRegistry;
class LayoutLoader;
class Renderer;
class Resources;
class RoutineScheduler;
class Scene;
class UiInput;
class Window;

struct EngineOptions {
    // The window to read input from and draw into; none runs the frame without either.
    Window* window = nullptr;
    // The folder assets are read from.
    std::string assetRoot;
    float fixedDeltaTime = 1.0f / 60.0f;
};

// One running game: the scene, its clock, routines, UI input, resources and layouts.
// Tick(dt) runs one frame: input, Update, routines, animation, LateUpdate, render, end of frame.
class Engine {
public:
    static Engine* instance;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Tick(float deltaTime);

    // Input that joins the window's events at the start of the next frame (tests, replays).
    void QueueInput(InputEvent event) { _queuedInput.push_back(std::move(event)); }

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    RoutineScheduler& routines() { return *_routines; }
    Scene& scene() { return *_scene; }
    UiInput& input() { return *_input; }
    Resources& resources() { return *_resources; }
    ComponentRegistry& components() { return *_components; }
    LayoutLoader& layouts() { return *_layouts; }
    Window* window() const { return _window; }
    Renderer* renderer() const;

    // Runs once at the end of the current frame (or of the next, outside a frame), before the
    // end-of-frame waiters (or right after them, when one of them asks) and before deferred destroys.
    void RunAtEndOfFrame(std::function<void()> action);

    // Raised every frame between the routines and LateUpdate; the animation system advances here.
    Event<> onAnimate;
    // Every raw input event before the UI sees it (the app uses it for window keys).
    Event<const InputEvent&> onInputEvent;
    // Raised after the scene has been drawn, before the frame is presented.
    Event<Renderer&> onRendered;

    // A problem the game cannot start or go on with (a broken content file, a missing view): the
    // first report is kept and raised once; the app shows it and a headless run exits with it.
    void ReportFatalError(std::string message);
    const std::optional<std::string>& fatalError() const { return _fatalError; }
    Event<const std::string&> onFatalError;

    bool quitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }
    bool inFrame() const { return _inFrame; }

    Color clearColor{0.12f, 0.23f, 0.37f, 1};

    // Off, a frame runs its update half alone: a run that looks at nothing need not draw.
    bool drawing() const { return _drawing; }
    void setDrawing(bool drawing) { _drawing = drawing; }

    // Every text is laid out and drawn at its font size times this (the player's text size:
    // 1, 1.25 or 1.5); texts lay themselves out again when it changes.
    static constexpr float minTextScale = 0.5f;
    static constexpr float maxTextScale = 2.0f;
    float textScale() const { return _textScale; }
    void setTextScale(float scale);

private:
    void ProcessInput();
    void HandleInput(const InputEvent& event);
    void Render();
    void EndOfFrame();
    void RunEndOfFrameActions();

    Window* _window;
    Time _time;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<ComponentRegistry> _components;
    std::unique_ptr<LayoutLoader> _layouts;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<UiInput> _input;
    std::vector<std::function<void()>> _endOfFrame;
    std::vector<InputEvent> _queuedInput;
    std::optional<std::string> _fatalError;
    bool _quitRequested = false;
    bool _inFrame = false;
    bool _drawing = true;
    float _textScale = 1;
};

} // namespace Platform
