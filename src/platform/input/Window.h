#pragma once

#include "platform/input/InputEvent.h"
#include "platform/render/Renderer.h"

#include <optional>
#include <string>

namespace Platform {

// What the frame loop needs from the machine it runs on: a surface to draw on and a stream of input.
// The SDL window, the headless stand-in and (later) the browser page each provide one.
class Window {
public:
    virtual ~Window() = default;

    virtual Renderer& renderer() = 0;
    // The next pending input event, or none when the queue is empty for this frame.
    virtual std::optional<InputEvent> PollEvent() = 0;

    virtual bool fullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual void SetTextInput(bool enabled) = 0;

    // The weakest devices draw fewer pixels: frames are drawn at this resolution (never above the
    // window's own) and stretched to fill the window. A window that cannot do so ignores it.
    virtual void SetResolution(int /*width*/, int /*height*/, bool /*fullscreen*/) {}

    // The display's refresh rate in Hz; 0 when unknown.
    virtual double refreshRate() const { return 0; }
    // Presenting a frame waits for the display's refresh.
    virtual bool vsync() const { return false; }

    // The system clipboard, where there is one.
    virtual std::string GetClipboardText() { return {}; }
    virtual void SetClipboardText(const std::string&) {}
};

} // namespace Platform
