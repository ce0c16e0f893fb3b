#pragma once

#include "platform/service/Device.h"

namespace Platform {

class WebWindow;

// What a page can tell of the machine: processors and (roughly) memory; the canvas is the screen.
class WebDevice final : public Device {
public:
    explicit WebDevice(WebWindow& window) : _window(window) {}

    std::string modelName() const override { return "Web browser"; }
    std::string graphicsDeviceName() const override { return "Canvas 2D"; }
    int processorCount() const override;
    bool prefersReducedMotion() const override;
    int systemMemorySize() const override;
    int graphicsMemorySize() const override { return 0; }
    // The side every browser's canvas allows.
    int maxTextureSize() const override { return 8192; }
    int screenWidth() const override;
    int screenHeight() const override;

private:
    WebWindow& _window;
};

} // namespace Platform
