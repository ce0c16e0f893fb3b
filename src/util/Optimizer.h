#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "util/EnumNames.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class Device;
class Image;
} // namespace Platform

// Sorts the device into a tier once at start-up, lowers the rendering resolution on the weakest
// tier and swaps images for their high-definition versions on strong devices.
// Layout: <Optimizer minResolution="480" lowDevices="a;b" crapDevices="c" sdPath="art/sd" hdPath="art/hd"/>.
class Optimizer : public Platform::Component {
    FT_COMPONENT(Optimizer)

public:
    enum class DeviceType { Crap = 0, Low = 1, High = 2 };

    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullscreen = false;
        friend bool operator==(const Resolution&, const Resolution&) = default;
    };

    static Optimizer* instance;

    Optimizer();
    ~Optimizer() override;

    DeviceType deviceType() const { return _deviceType; }

    void setMinResolution(int height) { _minResolution = height; }
    void setLowDevices(std::vector<std::string> models) { _lowDevices = std::move(models); }
    void setCrapDevices(std::vector<std::string> models) { _crapDevices = std::move(models); }
    void setSdPath(const std::string& path);
    void setHdPath(const std::string& path);
    const std::string& sdPath() const { return _sdPath; }
    const std::string& hdPath() const { return _hdPath; }

    // With the device from the services and the engine window's full-screen state.
    void Optimize();
    void Optimize(const Platform::Device& device, bool fullscreen);

    // What the weakest tier asks of the window and renderer; the composition root applies them.
    const std::optional<Resolution>& requestedResolution() const { return _requestedResolution; }
    bool antiAliasing() const { return _antiAliasing; }

    void ReplaceWithHD(Platform::Image& image, const std::string& spritePath);

    void Configure(const Platform::LayoutFields& fields) override;

    // A leading "Assets/Resources/" removed, a trailing "/" added.
    static std::string NormalisePath(const std::string& path);
    // Swaps one image for the version under `hdPath`; shared with TextureManager.
    static void ReplaceSprite(Platform::Image& image, const std::string& spritePath,
                              const std::string& sdPath, const std::string& hdPath);

private:
    void ScaleScreen(int width, int height, int targetHeight, bool fullscreen);

    int _minResolution = 480;
    std::vector<std::string> _lowDevices;
    std::vector<std::string> _crapDevices;
    std::string _sdPath;
    std::string _hdPath;
    DeviceType _deviceType = DeviceType::Crap;
    std::optional<Resolution> _requestedResolution;
    bool _antiAliasing = true;
};

namespace Utils {
template <>
struct EnumNames<Optimizer::DeviceType> {
    static constexpr std::string_view typeName = "DeviceType";
    static constexpr std::pair<Optimizer::DeviceType, std::string_view> entries[] = {
        {Optimizer::DeviceType::Crap, "Crap"},
        {Optimizer::DeviceType::Low, "Low"},
        {Optimizer::DeviceType::High, "High"}};
};
} // namespace Utils
