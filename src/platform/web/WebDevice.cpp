/*
 * Answers questions about the machine by asking the page through its script functions, and takes
 * the screen size from the window's renderer.
 */
#include "platform/web/WebDevice.h"

#include "platform/web/WebBindings.h"
#include "platform/web/WebWindow.h"

namespace Platform {

bool WebDevice::prefersReducedMotion() const {
    return ft_page_prefers_reduced_motion() != 0;
}

int WebDevice::processorCount() const {
    return ft_page_processors();
}

int WebDevice::systemMemorySize() const {
    return ft_page_memory_mb();
}

// The cast drops a fraction: 1279.6 becomes 1279.
int WebDevice::screenWidth() const {
    return static_cast<int>(_window.renderer().outputSize().x);
}

int WebDevice::screenHeight() const {
    return static_cast<int>(_window.renderer().outputSize().y);
}

} // namespace Platform
