#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

namespace Platform {
class Device;
class Image;
} // namespace Platform

// Chooses standard or high-definition images from the system memory when created, and logs why.
// Layout: <TextureManager sdPath="art/sd" hdPath="art/hd" hdMemorySize="768"/>.
class TextureManager : public Platform::Component {
    FT_COMPONENT(TextureManager)

public:
    static TextureManager* instance;

    TextureManager();
    ~TextureManager() override;

    bool isHD() const { return _isHD; }

    void setSdPath(const std::string& path);
    void setHdPath(const std::string& path);
    void setHdMemorySize(int megabytes) { _hdMemorySize = megabytes; }

    // Logs the device's facts and decides isHD; runs on creation, with the device from the services.
    void Choose(const Platform::Device& device);

    void ReplaceWithHD(Platform::Image& image, const std::string& spritePath);

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;

private:
    std::string _sdPath;
    std::string _hdPath;
    int _hdMemorySize = 768;
    bool _isHD = false;
};
