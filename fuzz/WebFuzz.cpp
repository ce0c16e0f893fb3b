// The web client fed by a service that answers anything. The input's first part (parts are cut at
// NUL bytes) is WebConfig.json; each request after it is answered with the next part, and once the
// parts run out with a failed transfer. The client goes through the start-up and a whole game:
// connect, sign in, statistics, saves listed, a game started, resumed (its save loaded into a
// session), saved and completed, and a heartbeat.
#include "FuzzInput.h"

#include "core/GameSession.h"
#include "online/SaveManager.h"
#include "online/WebManager.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Crypto.h"
#include "platform/service/HttpClient.h"
#include "platform/service/Services.h"

#include <deque>
#include <memory>

namespace {

// Stands in for the network without threads or real time. Requests are answered when they are
// made, but the answer waits in a queue until Poll hands it over, so the client sees replies
// arrive later, as from a real service.
class AnsweringHttp : public Platform::HttpClient {
public:
    explicit AnsweringHttp(std::vector<std::string> parts) : _parts(std::move(parts)) {}

    RequestId Post(const std::string&, const Platform::HttpHeaders&, std::string,
                   Completion onComplete) override {
        Platform::HttpResponse response;
        // The address, headers and body are ignored; only the order of requests decides the
        // answer. With the parts A, B and C, A is the config, the first two posts get B and C, and
        // the third fails.
        if (_next < _parts.size()) {
            response.success = true;
            response.status = 200;
            response.body = _parts[_next++];
        } else {
            response.error = "Timeout was reached";
        }
        return Queue(std::move(response), std::move(onComplete));
    }
    std::string dataFolderAddress() const override { return "data"; }
    RequestId ReadDataFile(const std::string&, Completion onComplete) override {
        Platform::HttpResponse response;
        response.success = true;
        // There is a first part even for empty input, because Parts starts with one empty string.
        response.body = _parts[0];
        return Queue(std::move(response), std::move(onComplete));
    }
    void Cancel(RequestId id) override {
        std::erase_if(_pending, [id](const Pending& pending) { return pending.id == id; });
    }
    void Poll() override {
        // The queue is emptied into a local one before any callback runs. A callback may post
        // again: that request lands in _pending, waits for the next Poll and does not disturb this
        // loop.
        std::deque<Pending> due;
        due.swap(_pending);
        for (Pending& pending : due) {
            pending.onComplete(pending.response);
        }
    }

private:
    struct Pending {
        RequestId id;
        Platform::HttpResponse response;
        Completion onComplete;
    };

    RequestId Queue(Platform::HttpResponse response, Completion onComplete) {
        // The id is raised before use, so the first request gets 1 and 0 is never given out.
        _pending.push_back({++_lastId, std::move(response), std::move(onComplete)});
        return _lastId;
    }

    std::vector<std::string> _parts;
    // Starts at 1 because part 0 is kept for ReadDataFile.
    std::size_t _next = 1;
    std::deque<Pending> _pending;
    RequestId _lastId = 0;
};

// Gives the same digest for any key and message, so a run depends on the input bytes and not on
// hashing.
class ZeroCrypto : public Platform::Crypto {
public:
    Sha256Digest HmacSha256(std::string_view, std::string_view) const override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Quiet();
    static Platform::Engine engine(Platform::EngineOptions{nullptr, "", 0.25f});
    AnsweringHttp http(FuzzInput::Parts(data, size));
    Platform::MemoryPreferenceStore store;
    ZeroCrypto crypto;
    auto& services = Platform::Services::current();
    services.http = &http;
    services.preferences = &store;
    services.crypto = &crypto;

    // The hooks below hold this variable by reference and LoadGame may replace the session in it,
    // so the current one is fetched through the hook at each use.
    auto session = std::make_unique<GameSession>();
    Platform::Node& node = engine.scene().root().AddChild("Online");
    WebManager& web = node.AddComponent<WebManager>();
    SaveManager& saves = node.AddComponent<SaveManager>();
    saves.setGameHooks({[&session] { return session.get(); },
                        [&session](std::unique_ptr<GameSession> loaded) { session = std::move(loaded); },
                        [] {}});
    // Replies are delivered before the tick, so the engine updates with their results in the same
    // frame. A request posted from a callback needs one more frame, and the save steps get four
    // frames where the others get two.
    const auto run = [&http](int frames) {
        for (int i = 0; i < frames; ++i) {
            http.Poll();
            engine.Tick(0.25f);
        }
    };
    // Serves as both the success and the failure callback: a failed step does not stop the
    // sequence, so later calls also run against a client that never connected or signed in.
    const auto nothing = [] {};
    web.LoadConfig(nothing, nothing);
    run(2);
    web.Connect(nothing, nothing);
    run(2);
    web.Login("ann", "secret-pass", nothing, nothing);
    run(2);
    web.RegisterStats(nothing, nothing);
    run(2);
    // Sets only the statistics the client lists at this point, so the loop does nothing when there
    // are none.
    for (const auto& [name, stat] : web.stats()) {
        web.SetStat(name, "3");
    }
    web.CommitStats(nothing, nothing);
    run(2);
    web.CheckForSaves(nothing, nothing);
    run(2);
    saves.NewGame(nothing, nothing);
    run(4);
    saves.LoadGame(nothing, nothing);
    run(4);
    saves.SaveGame(nothing, nothing);
    run(4);
    web.CompleteGame(1234.5, nothing, nothing);
    run(2);
    web.Heartbeat(nothing, nothing);
    run(2);
    web.Logout();
    run(2);

    // The components go first and one more frame frees them while the services are still set. The
    // pointers are then cleared because they refer to locals of this call, while the current
    // services outlast it.
    node.DestroyImmediate();
    run(1);
    services.http = nullptr;
    services.preferences = nullptr;
    services.crypto = nullptr;
    return 0;
}
