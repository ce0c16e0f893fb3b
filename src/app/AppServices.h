#pragma once

#include <memory>
#include <string>

namespace Platform {
class AnalyticsClient;
class AudioDevice;
class Crypto;
class Device;
class HostPage;
class HttpClient;
class ImageCodec;
class PreferenceStore;
class SdlWindow;
} // namespace Platform

// The services the desktop build runs with, installed into Platform::Services for their lifetime.
class AppServices {
public:
    struct Options {
        std::string assetDir;
        // Where saves and preferences live; empty uses the user's data folder.
        std::string dataDir;
        // Headless runs keep preferences in memory and stay silent.
        bool headless = false;
        Platform::SdlWindow* window = nullptr;
    };

    explicit AppServices(const Options& options);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // Once per frame, before the engine's tick: completes finished web requests.
    void Poll();

private:
    std::unique_ptr<Platform::PreferenceStore> _preferences;
    std::unique_ptr<Platform::HttpClient> _http;
    std::unique_ptr<Platform::Device> _device;
    std::unique_ptr<Platform::ImageCodec> _imageCodec;
    std::unique_ptr<Platform::Crypto> _crypto;
    std::unique_ptr<Platform::AudioDevice> _audio;
    std::unique_ptr<Platform::HostPage> _hostPage;
    std::unique_ptr<Platform::AnalyticsClient> _analytics;
};
