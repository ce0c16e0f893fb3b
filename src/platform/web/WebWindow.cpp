/*
 * Turns calls from the page into queued input events and passes window requests back to the page.
 * The exported ft_input_ functions look up the current window, build one event and Push it, and
 * PollEvent later hands the events out in arrival order. Constructing a WebWindow makes it the
 * receiver of those calls. Input that arrives while no window is registered is dropped.
 */
#include "platform/web/WebWindow.h"

#include "platform/web/WebBindings.h"

#include <emscripten/emscripten.h>

#include <array>
#include <utility>

namespace Platform {

namespace {

// Not an owner: the constructor sets it and the destructor clears it, so the exported C functions
// can find the window without being handed a pointer.
WebWindow* currentWindow = nullptr;

// The numbers are a contract with the page's script. Any number not listed, 1 included, counts as
// Move, so an unexpected value cannot press or release anything.
PointerPhase PhaseFrom(int phase) {
    switch (phase) {
    case 0:
        return PointerPhase::Down;
    case 2:
        return PointerPhase::Up;
    case 3:
        return PointerPhase::Cancel;
    default:
        return PointerPhase::Move;
    }
}

} // namespace

WebWindow::WebWindow(std::string assetRoot) : _renderer(std::move(assetRoot)) {
    // Registered before attaching, so an event sent as soon as the page is attached already finds
    // a window.
    currentWindow = this;
    ft_page_attach();
}

WebWindow::~WebWindow() {
    // If a newer window has registered itself since, it must go on receiving events after this one
    // is gone.
    if (currentWindow == this) {
        currentWindow = nullptr;
    }
}

WebWindow* WebWindow::current() {
    return currentWindow;
}

std::optional<InputEvent> WebWindow::PollEvent() {
    if (_events.empty()) {
        return std::nullopt;
    }
    InputEvent event = std::move(_events.front());
    _events.pop_front();
    return event;
}

bool WebWindow::fullscreen() const {
    return ft_page_fullscreen() != 0;
}

void WebWindow::SetFullscreen(bool fullscreen) {
    ft_page_set_fullscreen(fullscreen ? 1 : 0);
}

void WebWindow::SetTextInput(bool enabled) {
    ft_page_set_text_input(enabled ? 1 : 0);
}

// Codes name physical key positions, so "KeyA" does not depend on the keyboard layout. Both Enter
// keys map to the same Key.
Key WebWindow::KeyFromCode(const std::string& code) {
    static const std::array<std::pair<const char*, Key>, 24> keys{{
        {"Backquote", Key::Backquote},
        {"Tab", Key::Tab},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"Home", Key::Home},
        {"End", Key::End},
        {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},
        {"Space", Key::Space},
        {"F1", Key::F1},
        {"F11", Key::F11},
        {"KeyA", Key::A},
        {"KeyC", Key::C},
        {"KeyV", Key::V},
        {"KeyX", Key::X},
        {"KeyZ", Key::Z},
        {"", Key::Unknown},
    }};
    for (const auto& [name, key] : keys) {
        if (code == name) {
            return key;
        }
    }
    return Key::Unknown;
}

} // namespace Platform

// Called by js/page.js as the page's events arrive.
extern "C" {

EMSCRIPTEN_KEEPALIVE void ft_input_pointer(int phase, float x, float y, int pointerId) {
    if (auto* window = Platform::WebWindow::current()) {
        window->Push(Platform::PointerEvent{Platform::PhaseFrom(phase), {x, y}, pointerId});
    }
}

EMSCRIPTEN_KEEPALIVE void ft_input_wheel(float x, float y, float deltaY) {
    if (auto* window = Platform::WebWindow::current()) {
        window->Push(Platform::WheelEvent{{x, y}, deltaY});
    }
}

EMSCRIPTEN_KEEPALIVE void ft_input_key(const char* code, int down, int repeat, int shift, int control,
                                       int alt) {
    if (auto* window = Platform::WebWindow::current()) {
        // The flags cross the C interface as ints, and any nonzero value counts as set.
        window->Push(Platform::KeyEvent{Platform::WebWindow::KeyFromCode(code),
                                        down != 0,
                                        repeat != 0,
                                        {shift != 0, control != 0, alt != 0}});
    }
}

EMSCRIPTEN_KEEPALIVE void ft_input_text(const char* utf8) {
    if (auto* window = Platform::WebWindow::current()) {
        window->Push(Platform::TextInputEvent{utf8});
    }
}

EMSCRIPTEN_KEEPALIVE void ft_input_resize(float width, float height) {
    if (auto* window = Platform::WebWindow::current()) {
        window->Push(Platform::ResizeEvent{{width, height}});
    }
}
}
