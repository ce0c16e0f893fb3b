#pragma once

#include "platform/headless/NullRenderer.h"
#include "platform/input/Window.h"

#include <deque>
#include <memory>
#include <string>

namespace Platform {

// A window without an operating-system window: input comes from a script, drawing goes to a
// null renderer or to any renderer handed in (an off-screen one that can take pictures).
class HeadlessWindow : public Window {
public:
    HeadlessWindow(std::string assetRoot, Vec2 size);
    explicit HeadlessWindow(Renderer& renderer);

    Renderer& renderer() override { return *_renderer; }
    // The null renderer, when this window uses one.
    NullRenderer* nullRenderer() const { return _own.get(); }

    std::optional<InputEvent> PollEvent() override;
    void Push(InputEvent event) { _events.push_back(std::move(event)); }
    // Changes the output size and queues the resize event a real window would send.
    void Resize(Vec2 size);

    bool fullscreen() const override { return _fullscreen; }
    void SetFullscreen(bool fullscreen) override { _fullscreen = fullscreen; }
    void SetTextInput(bool enabled) override { _textInput = enabled; }
    bool textInput() const { return _textInput; }
    std::string GetClipboardText() override { return _clipboard; }
    void SetClipboardText(const std::string& text) override { _clipboard = text; }

private:
    std::unique_ptr<NullRenderer> _own;
    Renderer* _renderer;
    std::deque<InputEvent> _events;
    bool _fullscreen = false;
    bool _textInput = false;
    std::string _clipboard;
};

} // namespace Platform
