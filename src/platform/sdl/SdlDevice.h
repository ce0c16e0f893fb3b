#pragma once

#include "platform/service/Device.h"

namespace Platform {

class SdlWindow;

// Device facts on a desktop, read once when made (the screen size is read live).
// Graphics memory: the driver's own figure where it gives one (NVIDIA's memory query, the amdgpu
// driver's VRAM size); otherwise, with a graphics card renderer, a quarter of system memory (what
// integrated graphics typically may use); with the software renderer 0, which puts the machine in the
// weakest tier and so lowers the resolution it has to draw.
// Max texture size: the renderer's limit; the software renderer has none and reports 16384.
class SdlDevice final : public Device {
public:
    explicit SdlDevice(SdlWindow& window);

    std::string modelName() const override { return _model; }
    std::string graphicsDeviceName() const override { return _graphicsDevice; }
    int processorCount() const override { return _processors; }
    int systemMemorySize() const override { return _systemMemory; }
    int graphicsMemorySize() const override { return _graphicsMemory; }
    int maxTextureSize() const override { return _maxTextureSize; }
    int screenWidth() const override;
    int screenHeight() const override;
    // SDL has no query for it; GTK's documented switch GTK_ENABLE_ANIMATIONS=0 says so for the desktop.
    bool prefersReducedMotion() const override;

private:
    SdlWindow& _window;
    std::string _model;
    std::string _graphicsDevice;
    int _processors = 1;
    int _systemMemory = 0;
    int _graphicsMemory = 0;
    int _maxTextureSize = 0;
};

} // namespace Platform
