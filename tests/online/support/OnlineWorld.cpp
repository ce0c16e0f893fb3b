/*
 * Builds an engine with the online components wired to real HTTP, and drives it frame by frame
 * from the test's own thread. The constructor writes WebConfig.json, registers the services and
 * then adds the components; the destructor undoes this in an order that lets components go while
 * their services still exist. The step helpers start one asynchronous operation each and run
 * frames until its Outcome has a report. Log lines gathered through a subscription serve the query
 * methods at the end.
 */
#include "support/OnlineWorld.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Services.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

// The process id keeps parallel test runs apart and the counter keeps worlds within one process
// apart. Leftovers are removed first, since a process id can come round again.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("ft-online-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A non-empty key replaces the service's own, so a test can sign with a key the service refuses as
// "bad signature".
OnlineWorld::Endpoint EndpointOf(const TestWebService& service, const std::string& apiKey) {
    return {service.url(), service.options().domain, service.options().cookie,
            apiKey.empty() ? service.options().apiKey : apiKey};
}

std::string ConfigFor(const OnlineWorld::Endpoint& endpoint) {
    TestWebService::Json config{
        {"domain", endpoint.domain},
        {"cookie", endpoint.cookie},
        {"url", endpoint.url},
        {"apiKey", endpoint.apiKey},
        {"stats", TestWebService::Json::array({
                      TestWebService::Json{{"name", "War Resolved"}, {"type", "Enum"}},
                      TestWebService::Json{{"name", "Focus Issue"}, {"type", "Enum"}},
                      TestWebService::Json{{"name", "Bills Signed Correctly"}, {"type", "Count"}},
                      TestWebService::Json{{"name", "Bad Policy Lines Vetoed"}, {"type", "Count"}},
                  })},
    };
    return config.dump(2);
}

} // namespace

OnlineWorld::OnlineWorld(TestWebService& service) : OnlineWorld(service, Options{}) {}

OnlineWorld::OnlineWorld(TestWebService& service, Options options)
    : OnlineWorld(EndpointOf(service, options.apiKey), options) {}

// Here the key comes from the endpoint; options.apiKey is read by the overload that takes a
// service.
OnlineWorld::OnlineWorld(const Endpoint& endpoint, Options options)
    : dataFolder(FreshFolder()), engine(Platform::EngineOptions{nullptr, FT_ASSET_DIR, 0.25f}),
      session(std::make_unique<GameSession>()) {
    Platform::Log::SetPrintToStandardError(false);
    _logSubscription = Platform::Log::onMessage().Subscribe(
        [this](Platform::LogLevel level, const std::string& text) { log.emplace_back(level, text); });

    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before anything can read it.
    std::ofstream(dataFolder / "WebConfig.json") << options.configText.value_or(ConfigFor(endpoint));
    Platform::CurlHttpClient::Options httpOptions;
    httpOptions.dataFolder = dataFolder.string();
    httpOptions.timeoutMs = options.timeoutMs;
    httpOptions.connectTimeoutMs = options.timeoutMs;
    httpOptions.maxResponseBytes = options.maxResponseBytes;
    http = std::make_unique<Platform::CurlHttpClient>(httpOptions);

    // The services are registered before the components are added, so a component finds them
    // however early it looks.
    auto& services = Platform::Services::current();
    services.preferences = &store;
    services.http = http.get();
    services.crypto = &crypto;

    Platform::Node& node = engine.scene().root().AddChild("Online");
    web = &node.AddComponent<WebManager>();
    saves = &node.AddComponent<SaveManager>();
    partner = &node.AddComponent<LumenpadConnector>();
    // Replacing the session destroys the previous one, so a pointer taken from session.get() must
    // not be kept across a load.
    saves->setGameHooks(
        {[this] { return session.get(); },
         [this](std::unique_ptr<GameSession> replacement) { session = std::move(replacement); },
         [this] { ++playtimeUpdates; }});
}

OnlineWorld::~OnlineWorld() {
    // The components go first, while the services they may still use are registered. Only then are
    // the pointers cleared and the HTTP client destroyed.
    engine.scene().root().Find("Online")->DestroyImmediate();
    auto& services = Platform::Services::current();
    services.preferences = nullptr;
    services.http = nullptr;
    services.crypto = nullptr;
    http.reset();
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    Platform::Log::SetPrintToStandardError(true);
}

void OnlineWorld::Frame(float seconds) {
    http->Poll();
    engine.Tick(seconds);
}

bool OnlineWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. The short sleep gives the server's threads real time to answer;
    // without it the frames could run out before a reply arrives.
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return true;
        }
        Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return done();
}

bool OnlineWorld::RunUntilReported(const Outcome& outcome, int maxFrames) {
    return RunUntil([&outcome] { return outcome.reports() > 0; }, maxFrames);
}

void OnlineWorld::RunSeconds(float seconds) {
    // Rounds up to whole quarter seconds: 1.0 runs four frames, 0.3 runs two and so advances 0.5.
    for (float elapsed = 0; elapsed < seconds; elapsed += 0.25f) {
        Frame(0.25f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool OnlineWorld::LoadConfig() {
    Outcome outcome;
    web->LoadConfig(outcome.ok(), outcome.fail());
    // A failure, no report within the frame limit, or two successes arriving in the same frame all
    // give false.
    return RunUntilReported(outcome) && outcome.successes == 1;
}

bool OnlineWorld::Connect() {
    Outcome outcome;
    web->Connect(outcome.ok(), outcome.fail());
    return RunUntilReported(outcome) && outcome.successes == 1;
}

bool OnlineWorld::Login(const std::string& username, const std::string& password) {
    Outcome outcome;
    web->Login(username, password, outcome.ok(), outcome.fail());
    return RunUntilReported(outcome) && outcome.successes == 1;
}

bool OnlineWorld::StartNewGame() {
    Outcome outcome;
    web->StartNewGame(outcome.ok(), outcome.fail());
    return RunUntilReported(outcome) && outcome.successes == 1;
}

bool OnlineWorld::Logged(const std::string& text) const {
    // Matches whole lines; LoggedContaining accepts a part of one.
    return CountLogged(text) > 0;
}

bool OnlineWorld::LoggedContaining(const std::string& part) const {
    return std::any_of(log.begin(), log.end(),
                       [&part](const auto& line) { return line.second.find(part) != std::string::npos; });
}

int OnlineWorld::CountLogged(const std::string& text) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&text](const auto& line) { return line.second == text; }));
}
