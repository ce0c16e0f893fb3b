#pragma once

#include "support/TestWebService.h"

#include "core/GameSession.h"
#include "online/LumenpadConnector.h"
#include "online/SaveManager.h"
#include "online/WebManager.h"
#include "platform/event/Subscription.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/CurlHttpClient.h"
#include "platform/sdl/OpenSslCrypto.h"
#include "platform/service/Log.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Counts how an asynchronous operation reported back.
struct Outcome {
    int successes = 0;
    int failures = 0;

    std::function<void()> ok() {
        return [this] { ++successes; };
    }
    std::function<void()> fail() {
        return [this] { ++failures; };
    }
    int reports() const { return successes + failures; }
};

// The online components over real HTTP (curl, OpenSSL signing) against a test service, on an
// engine without a window, with an in-memory preference store and a game session of its own.
class OnlineWorld {
public:
    struct Options {
        long timeoutMs = 3000;
        std::size_t maxResponseBytes = 64 * 1024;
        // Written into the data folder's WebConfig.json; empty keeps the service's own key.
        std::string apiKey;
        // The file's whole text instead of one made for the service.
        std::optional<std::string> configText;
    };

    // Where the world's WebConfig.json points the client.
    struct Endpoint {
        std::string url;
        std::string domain;
        std::string cookie;
        std::string apiKey;
    };

    explicit OnlineWorld(TestWebService& service);
    OnlineWorld(TestWebService& service, Options options);
    OnlineWorld(const Endpoint& endpoint, Options options);
    ~OnlineWorld();
    OnlineWorld(const OnlineWorld&) = delete;
    OnlineWorld& operator=(const OnlineWorld&) = delete;

    // Runs frames, polling HTTP, until the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000);
    bool RunUntilReported(const Outcome& outcome, int maxFrames = 4000);
    // Game time, in frames of a quarter second, polling HTTP each frame.
    void RunSeconds(float seconds);

    // Steps the start-up takes, each waited for; false when one failed.
    bool LoadConfig();
    bool Connect();
    bool Login(const std::string& username, const std::string& password);
    bool StartNewGame();

    // Log lines of every level since the world was made.
    bool Logged(const std::string& text) const;
    bool LoggedContaining(const std::string& part) const;
    int CountLogged(const std::string& text) const;

    std::filesystem::path dataFolder;
    Platform::MemoryPreferenceStore store;
    Platform::OpenSslCrypto crypto;
    std::unique_ptr<Platform::CurlHttpClient> http;
    Platform::Engine engine;
    std::unique_ptr<GameSession> session;
    int playtimeUpdates = 0;
    std::vector<std::pair<Platform::LogLevel, std::string>> log;

    WebManager* web = nullptr;
    SaveManager* saves = nullptr;
    LumenpadConnector* partner = nullptr;

private:
    void Frame(float seconds);

    Platform::Subscription _logSubscription;
};
