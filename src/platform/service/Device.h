#pragma once

#include <string>

namespace Platform {

// Facts about the machine, read once to choose the texture quality and the rendering resolution.
class Device {
public:
    virtual ~Device() = default;

    virtual std::string modelName() const = 0;
    virtual std::string graphicsDeviceName() const = 0;
    virtual int processorCount() const = 0;
    // Megabytes.
    virtual int systemMemorySize() const = 0;
    // Megabytes; an estimate where the machine does not say, 0 when nothing is known.
    virtual int graphicsMemorySize() const = 0;
    // The largest texture side in pixels.
    virtual int maxTextureSize() const = 0;
    // The drawable size of the game's screen in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The player asked the system for less movement on screen, where the system keeps that wish.
    virtual bool prefersReducedMotion() const { return false; }
};

} // namespace Platform
