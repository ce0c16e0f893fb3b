#pragma once

#include "platform/input/Window.h"
#include "platform/web/WebRenderer.h"

#include <deque>
#include <string>

namespace Platform {

// The page's canvas as the game's window. The page forwards pointer, touch, wheel, key and
// resize events (js/page.js) into a queue that PollEvent empties each frame.
class WebWindow final : public Window {
public:
    explicit WebWindow(std::string assetRoot);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // The window the page's events go to; null before one exists.
    static WebWindow* current();

    Renderer& renderer() override { return _renderer; }
    WebRenderer& webRenderer() { return _renderer; }
    std::optional<InputEvent> PollEvent() override;

    bool fullscreen() const override;
    void SetFullscreen(bool fullscreen) override;
    void SetTextInput(bool enabled) override;

    void Push(InputEvent event) { _events.push_back(std::move(event)); }

    // The key a KeyboardEvent.code names; Unknown for keys the game does not use.
    static Key KeyFromCode(const std::string& code);

private:
    WebRenderer _renderer;
    std::deque<InputEvent> _events;
};

} // namespace Platform
