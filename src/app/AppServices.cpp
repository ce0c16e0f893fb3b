#include "AppServices.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/sdl/CurlHttpClient.h"
#include "platform/sdl/DesktopFolders.h"
#include "platform/sdl/OpenSslCrypto.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SqlitePreferenceStore.h"
#include "platform/service/Log.h"
#include "platform/service/NullAnalyticsClient.h"
#include "platform/service/NullHostPage.h"
#include "platform/service/Services.h"

#include <filesystem>

AppServices::AppServices(const Options& options) {
    if (options.headless) {
        _audio = std::make_unique<Platform::NullAudioDevice>();
    } else {
        _audio = Platform::SdlAudioDevice::Open();
    }
    // Headless runs keep their saves in memory unless they were given a data folder.
    if (options.headless && options.dataDir.empty()) {
        _preferences = std::make_unique<Platform::MemoryPreferenceStore>();
    } else {
        std::filesystem::path folder = options.dataDir;
        if (folder.empty()) {
            folder = Platform::DesktopFolders::UserDataFolder().value_or(std::filesystem::path{});
        }
        // The folder is still empty only when none was given and the user's own could not be
        // found. The game then runs without lasting saves instead of failing.
        if (folder.empty()) {
            Platform::Log::Warning("No data folder found: saves last only until the game closes");
            _preferences = std::make_unique<Platform::MemoryPreferenceStore>();
        } else {
            _preferences = std::make_unique<Platform::SqlitePreferenceStore>(folder);
        }
    }
    // An absolute path keeps its meaning if the working directory changes later.
    const std::filesystem::path assets = std::filesystem::absolute(options.assetDir);
    _http = std::make_unique<Platform::CurlHttpClient>(Platform::CurlHttpClient::Options{assets.string()});
    // Without a window _device stays null, and the record below then carries a null device.
    if (options.window != nullptr) {
        _device = std::make_unique<Platform::SdlDevice>(*options.window);
    }
    _imageCodec = std::make_unique<Platform::SdlImageCodec>();
    _crypto = std::make_unique<Platform::OpenSslCrypto>();
    // The desktop build has no hosting page and no analytics service.
    _hostPage = std::make_unique<Platform::NullHostPage>();
    _analytics = std::make_unique<Platform::NullAnalyticsClient>();

    Platform::Services& services = Platform::Services::current();
    services.preferences = _preferences.get();
    services.http = _http.get();
    services.device = _device.get();
    services.imageCodec = _imageCodec.get();
    services.crypto = _crypto.get();
    services.audio = _audio.get();
    services.hostPage = _hostPage.get();
    services.analytics = _analytics.get();
    // A run given a data folder keeps everything there; a scripted run without one keeps nothing.
    std::filesystem::path pictures = options.dataDir;
    if (pictures.empty() && !options.headless) {
        // The pictures folder comes first, then the user data folder; if neither is found the path
        // stays empty.
        pictures = Platform::DesktopFolders::PicturesFolder().value_or(
            Platform::DesktopFolders::UserDataFolder().value_or(std::filesystem::path{}));
    }
    services.picturesFolder = pictures.string();
}

AppServices::~AppServices() {
    // The body runs before the members are destroyed, so the record is emptied while its pointers
    // are still valid.
    Platform::Services::current() = {};
}

void AppServices::Poll() {
    _http->Poll();
}
