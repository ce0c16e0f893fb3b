/*
 * Opens the game's window and its renderer, then passes events, display facts and clipboard text
 * between SDL and the game. Open settles the SDL hints first, lets a probe judge the graphics
 * driver, starts SDL's video, and creates the window and then a renderer, falling back to software
 * drawing when the card is no use. Each failure on that path undoes the steps before it. The
 * finished object owns what was opened and releases it in reverse order.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/GraphicsDriver.h"
#include "platform/sdl/GraphicsProbe.h"
#include "platform/service/Log.h"

#include <chrono>
#include <string>

namespace Platform {

namespace {

// Reads SDL's last error, so it must run before any cleanup call that could replace that message.
std::string NoWindow(const char* what) {
    return std::string(what) + ": " + SDL_GetError() +
           ". Without a display, run with --headless, or under a virtual display with xvfb-run.";
}

// A driver check that takes longer has hung: it would hang the game too.
constexpr std::chrono::seconds PROBE_TIMEOUT{10};

// Whether the graphics card is worth trying, from the probe's answer.
bool WorthAccelerating(const GraphicsProbe::Answer& probe) {
    using GraphicsProbe::Outcome;
    switch (probe.outcome) {
    case Outcome::Renderer:
        if (DrawsOnTheCpu(probe.detail)) {
            Log::Info("The graphics driver (" + probe.detail + ") draws on the CPU; drawing in software.");
            return false;
        }
        return true;
    case Outcome::NoRenderer:
        Log::Warning("No accelerated renderer (" + probe.detail + "); drawing in software.");
        return false;
    case Outcome::Unanswered:
        Log::Warning("The graphics driver check failed (" + probe.detail + "); drawing in software.");
        return false;
    // Here the check itself did not run, which says nothing about the driver. The card is still
    // tried, and CreateRenderer looks for CPU drawing again on the renderer it gets.
    case Outcome::NotRun:
        Log::Warning("The graphics driver could not be checked apart (" + probe.detail +
                     "); checking it in the game.");
        return true;
    }
    return true;
}

// Asks the probe first when there is one, before SDL has loaded any driver.
bool TryGraphicsCard(const SdlWindow::Options& options) {
    if (options.offscreen) {
        return false;
    }
    // An empty probe path short-circuits to true, so the driver is first tried in this process by
    // CreateRenderer.
    if (options.graphicsProbe.empty() ||
        WorthAccelerating(GraphicsProbe::Ask(options.graphicsProbe, {std::string(GraphicsProbe::ARGUMENT)},
                                             PROBE_TIMEOUT))) {
        return true;
    }
    // The window's pixels go to the screen directly, so no OpenGL driver is ever loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return false;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* CreateRenderer(SDL_Window* window, const SdlWindow::Options& options, bool& accelerated) {
    accelerated = false;
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                         (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
        const std::string driver = OpenGlDriver(renderer);
        if (!DrawsOnTheCpu(driver)) {
            accelerated = true;
            return renderer;
        }
        Log::Info("The graphics driver (" + driver + ") draws on the CPU; drawing in software.");
        // SDL allows one renderer per window, so this one must go before the software renderer can
        // be created.
        SDL_DestroyRenderer(renderer);
        // The window's own pixels then go to the screen directly, not through that driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software.");
    }
    return CreateSoftwareRenderer(window);
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string& error) {
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Otherwise SDL would show the software frame through OpenGL, which needs a display.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        // Hints outlast a window. Resetting them keeps an earlier offscreen run or a rejected
        // driver from deciding how this window opens.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    // Must follow the resets above, which would wipe the framebuffer hint it may set, and come
    // before video starts.
    const bool tryGraphicsCard = TryGraphicsCard(options);
    // Touches arrive as touches; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = NoWindow("Cannot open a window");
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen && !options.offscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window == nullptr) {
        error = NoWindow("Cannot open a window");
        // SDL counts subsystem starts, so each exit after a successful start gives back the same
        // flags once.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    bool accelerated = false;
    SDL_Renderer* renderer =
        tryGraphicsCard ? CreateRenderer(window, options, accelerated) : CreateSoftwareRenderer(window);
    if (renderer == nullptr) {
        error = NoWindow("Cannot draw in the window");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, options, accelerated));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const Options& options, bool accelerated)
    : _window(window), _renderer(std::make_unique<SdlRenderer>(renderer, options.assetFolder)),
      _offscreen(options.offscreen), _accelerated(accelerated) {
    SDL_StopTextInput();
}

SdlWindow::~SdlWindow() {
    // Members are normally destroyed after this body, which would be too late: the renderer has to
    // go while its window still exists.
    _renderer.reset();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    // 0 means the rate is unknown, which is also how SDL reports an unspecified one; FramePacer
    // takes it as 60 Hz.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

bool SdlWindow::vsync() const {
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = SDL_GetRenderer(_window);
    // Asks the live renderer instead of trusting the option, because a driver may not grant the
    // vsync that was requested.
    return !_offscreen && _accelerated && renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

std::optional<InputEvent> SdlWindow::PollEvent() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Either event means that what was drawn into render targets is lost. The renderer deals
        // with it here and the caller never sees it.
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            _renderer->ResetTargets();
            continue;
        }
        int width = 0;
        int height = 0;
        // Read again for each event, since a resize may have come between two of them. This size
        // is in window units, which can differ from pixels on a high-density screen.
        SDL_GetWindowSize(_window, &width, &height);
        const Vec2 windowSize{static_cast<float>(width), static_cast<float>(height)};
        // Events without a translation are skipped, so an empty result means the queue has run
        // dry, not that one event was ignored.
        if (auto translated = _input.Translate(event, windowSize, _renderer->outputSize())) {
            return translated;
        }
    }
    return std::nullopt;
}

bool SdlWindow::fullscreen() const {
    // The desktop full screen flag contains this bit (0x1001 against 0x0001), so the test holds
    // for both kinds of full screen.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen could not be changed: ") + SDL_GetError());
    }
}

void SdlWindow::SetResolution(int width, int height, bool fullscreen) {
    // Off-screen windows make screenshots and the gallery, which are wanted at the size asked for.
    if (_offscreen) {
        return;
    }
    if (fullscreen != this->fullscreen()) {
        SetFullscreen(fullscreen);
    }
    // Width and height set the size of the drawn frame; the window itself is not resized.
    _renderer->SetFrameSize(width, height);
}

void SdlWindow::SetTextInput(bool enabled) {
    if (enabled) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

std::string SdlWindow::GetClipboardText() {
    char* text = SDL_GetClipboardText();
    // A null result becomes an empty string, since std::string cannot be built from null. The copy
    // is made before SDL's buffer is freed.
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

void SdlWindow::SetClipboardText(const std::string& text) {
    // SDL takes a C string, so text holding a zero byte is cut off there.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("The clipboard could not be set: ") + SDL_GetError());
    }
}

} // namespace Platform
