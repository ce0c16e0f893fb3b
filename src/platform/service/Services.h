#pragma once

#include <string>

namespace Platform {

class PreferenceStore;
class HttpClient;
class Device;
class ImageCodec;
class Crypto;
class HostPage;
class AnalyticsClient;
class AudioDevice;

// The backends the composition root chose. Each interface lives in its own header beside this one;
// the app (or a test) sets them before the game starts and clears them when it ends.
// A missing service is null: code that needs one says so through the log instead of crashing.
struct Services {
    PreferenceStore* preferences = nullptr;
    HttpClient* http = nullptr;
    Device* device = nullptr;
    ImageCodec* imageCodec = nullptr;
    Crypto* crypto = nullptr;
    HostPage* hostPage = nullptr;
    AnalyticsClient* analytics = nullptr;
    AudioDevice* audio = nullptr;
    // Where pictures the player keeps (a printed certificate) are saved; empty where a build hands
    // them to the hosting page instead, or has nowhere to keep them.
    std::string picturesFolder;

    static Services& current();
};

} // namespace Platform
