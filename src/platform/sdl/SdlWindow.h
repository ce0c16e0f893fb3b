#pragma once

#include "platform/input/Window.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace Platform {

// The desktop window: resizable, optionally full screen, drawn at the screen's real pixel density.
// Offscreen mode opens SDL's "offscreen" video driver with the software renderer, for screenshots
// and runs on machines without a display.
class SdlWindow final : public Window {
public:
    struct Options {
        std::string title = "First Term";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        bool offscreen = false;
        // Where sprites and fonts are found.
        std::string assetFolder;
        // The program that tries the graphics card in a process of its own, run with
        // GraphicsProbe::ARGUMENT; empty tries it in this one.
        std::string graphicsProbe;
    };

    // None when no window could be opened; error then says why and what to try instead.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string& error);

    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Renderer& renderer() override { return *_renderer; }
    SdlRenderer& sdlRenderer() { return *_renderer; }
    std::optional<InputEvent> PollEvent() override;

    bool fullscreen() const override;
    void SetFullscreen(bool fullscreen) override;
    void SetTextInput(bool enabled) override;
    void SetResolution(int width, int height, bool fullscreen) override;
    double refreshRate() const override;
    bool vsync() const override;
    std::string GetClipboardText() override;
    void SetClipboardText(const std::string& text) override;

    bool offscreen() const { return _offscreen; }
    // Whether the renderer draws on the graphics card (false: the software fallback).
    bool accelerated() const { return _accelerated; }
    SDL_Window* handle() const { return _window; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const Options& options, bool accelerated);

    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    SdlInput _input;
    bool _offscreen = false;
    bool _accelerated = false;
};

} // namespace Platform
