/*
 * Feeds an engine scripted events in the order they were queued, and draws through a renderer it
 * either owns or borrows.
 */
#include "platform/headless/HeadlessWindow.h"

namespace Platform {

HeadlessWindow::HeadlessWindow(std::string assetRoot, Vec2 size)
    : _own(std::make_unique<NullRenderer>(std::move(assetRoot), size)), _renderer(_own.get()) {}

// The borrowed renderer must outlive this window. Since _own stays null, Resize only queues the
// event.
HeadlessWindow::HeadlessWindow(Renderer& renderer) : _renderer(&renderer) {}

std::optional<InputEvent> HeadlessWindow::PollEvent() {
    if (_events.empty()) {
        return std::nullopt;
    }
    InputEvent event = std::move(_events.front());
    _events.pop_front();
    return event;
}

void HeadlessWindow::Resize(Vec2 size) {
    if (_own) {
        _own->SetOutputSize(size);
    }
    _events.emplace_back(std::in_place_type<ResizeEvent>, ResizeEvent{size});
}

} // namespace Platform
