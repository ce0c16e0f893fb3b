#pragma once

#include <memory>
#include <string>

namespace Platform {
class AnalyticsClient;
class AudioDevice;
class Crypto;
class Device;
class FetchHttpClient;
class HostPage;
class ImageCodec;
class PreferenceStore;
class WebWindow;
} // namespace Platform

// The services the web build runs with, installed into Platform::Services for their lifetime.
class WebServices {
public:
    WebServices(const std::string& assetDir, Platform::WebWindow& window);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    // Once per frame, before the engine's tick: completes finished web requests.
    void Poll();

private:
    std::unique_ptr<Platform::PreferenceStore> _preferences;
    std::unique_ptr<Platform::FetchHttpClient> _http;
    std::unique_ptr<Platform::Device> _device;
    std::unique_ptr<Platform::ImageCodec> _imageCodec;
    std::unique_ptr<Platform::Crypto> _crypto;
    std::unique_ptr<Platform::AudioDevice> _audio;
    std::unique_ptr<Platform::HostPage> _hostPage;
    std::unique_ptr<Platform::AnalyticsClient> _analytics;
};
