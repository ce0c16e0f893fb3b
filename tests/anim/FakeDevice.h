/*
 * Supplies made-up hardware figures through the platform's device interface. Every getter returns
 * a plain public field, so a test changes only the values it cares about; the defaults describe a
 * machine that the Optimizer tests rank High.
 */
#pragma once

#include "platform/service/Device.h"

#include <string>

struct FakeDevice : Platform::Device {
    std::string model = "Tablet";
    std::string gpu = "Flat GPU";
    int processors = 4;
    int systemMemory = 2048;
    int graphicsMemory = 512;
    int textureSize = 4096;
    int width = 1920;
    int height = 1080;

    std::string modelName() const override { return model; }
    std::string graphicsDeviceName() const override { return gpu; }
    int processorCount() const override { return processors; }
    int systemMemorySize() const override { return systemMemory; }
    int graphicsMemorySize() const override { return graphicsMemory; }
    int maxTextureSize() const override { return textureSize; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
};
