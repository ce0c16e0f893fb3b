#include "platform/scene/Engine.h"

#include "platform/input/Window.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/resource/Resources.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Engine* Engine::instance = nullptr;

// Members are built in declaration order: _window comes first, so renderer() can already read it
// when _resources is made.
Engine::Engine(EngineOptions options)
    : _window(options.window), _routines(std::make_unique<RoutineScheduler>(_time)),
      _resources(std::make_unique<Resources>(options.assetRoot, renderer())),
      _components(std::make_unique<ComponentRegistry>()), _scene(std::make_unique<Scene>(*this)),
      _input(std::make_unique<UiInput>(*_scene)) {
    instance = this;
    _time.setFixedDeltaTime(options.fixedDeltaTime);
    // Made in the body because _layouts is declared before _scene and needs a reference to it.
    _layouts = std::make_unique<LayoutLoader>(*_scene, *_resources, *_components);
    _input->window = _window;
    UiComponents::Register(*_components);
    if (Renderer* r = renderer()) {
        _scene->SetOutputSize(r->outputSize());
    }
}

Engine::~Engine() {
    // Components may still reach the input (a focused field letting go) while the scene goes away.
    _scene.reset();
    _input.reset();
    _routines->StopAll();
    // An engine created later may have taken over the pointer, which is then left alone.
    if (instance == this) {
        instance = nullptr;
    }
}

Renderer* Engine::renderer() const {
    return _window != nullptr ? &_window->renderer() : nullptr;
}

void Engine::setTextScale(float scale) {
    // A scale from a hand-edited preference may be anything; outside this range nothing fits.
    _textScale = std::isfinite(scale) ? std::clamp(scale, minTextScale, maxTextScale) : 1.0f;
}

void Engine::ReportFatalError(std::string message) {
    Log::Error(message);
    if (_fatalError) {
        return;
    }
    _fatalError = std::move(message);
    onFatalError.Raise(*_fatalError);
}

void Engine::RunAtEndOfFrame(std::function<void()> action) {
    _endOfFrame.push_back(std::move(action));
}

void Engine::Tick(float deltaTime) {
    _inFrame = true;
    _time.Advance(deltaTime);
    _resources->Step();
    ProcessInput();
    _scene->RunUpdate();
    _routines->Run(RoutinePhase::Update);
    onAnimate.Raise();
    _scene->RunLateUpdate();
    if (_drawing) {
        Render();
    }
    EndOfFrame();
    _inFrame = false;
}

void Engine::ProcessInput() {
    _input->Validate();
    // Taken out before handling, so an event queued by a handler waits for the next frame instead
    // of changing the list being walked.
    auto queued = std::move(_queuedInput);
    _queuedInput.clear();
    for (const InputEvent& event : queued) {
        HandleInput(event);
    }
    if (_window == nullptr) {
        return;
    }
    while (auto event = _window->PollEvent()) {
        HandleInput(*event);
    }
}

void Engine::HandleInput(const InputEvent& event) {
    onInputEvent.Raise(event);
    if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
        _scene->SetOutputSize(resize->outputSize);
    } else if (std::holds_alternative<QuitEvent>(event)) {
        _quitRequested = true;
    } else {
        _input->Dispatch(event);
    }
}

void Engine::Render() {
    Renderer* r = renderer();
    if (r == nullptr) {
        return;
    }
    const Vec2 size = r->outputSize();
    // An output with no area, such as 0 by 720, leaves the scene at its last size.
    if (size.x > 0 && size.y > 0) {
        _scene->SetOutputSize(size);
    }
    r->BeginFrame(clearColor);
    UiRenderer::Draw(*_scene, *r, *_resources);
    onRendered.Raise(*r);
    r->EndFrame();
}

void Engine::EndOfFrame() {
    // What the frame deferred (hides above all) takes effect before the routines waiting for the end
    // of the frame resume, so that they see the frame's outcome; what they defer still lands now.
    // Routines that the deferred work starts wait for the end of the next frame.
    const std::uint64_t waiting = _routines->nextSerial();
    RunEndOfFrameActions();
    _routines->Run(RoutinePhase::EndOfFrame, waiting);
    RunEndOfFrameActions();
    _scene->RunEndOfFrame();
}

void Engine::RunEndOfFrameActions() {
    // An action that defers another adds to the emptied member, not to the list being walked. If A
    // defers B in the first pass, B runs in the second, after the waiting routines; if A runs in
    // the second pass, B waits for the end of the next frame.
    auto actions = std::move(_endOfFrame);
    _endOfFrame.clear();
    for (auto& action : actions) {
        action();
    }
}

} // namespace Platform
