/*
 * Runs two components in an engine with a headless window, with recorders plugged into the global
 * services. Control goes from an engine tick or a page call into the component, out through a
 * service and into a recorder's list, which the test compares. Because the services are global,
 * the fixture fills them before it creates a component and clears them again at the end.
 */
#include "support/RecordingHostPage.h"

#include "online/Analytics.h"
#include "online/Pictojot.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/AnalyticsClient.h"
#include "platform/service/Base64.h"
#include "platform/service/ImageCodec.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Flattens a parameterised event into one text, so that both kinds share a single ordered list:
// chose, issue and Energy become "chose(issue=Energy)".
class RecordingAnalytics final : public Platform::AnalyticsClient {
public:
    void LogEvent(const std::string& name) override { events.push_back(name); }
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override {
        events.push_back(name + "(" + parameter + "=" + value + ")");
    }
    std::vector<std::string> events;
};

// Encodes every picture as the same few bytes, counting what it was given.
class FixedCodec final : public Platform::ImageCodec {
public:
    // PNG encoding yields no value, so the expected screenshot text can only come from the JPEG
    // path.
    std::optional<std::vector<std::uint8_t>> EncodePng(const Platform::ImageData&) override { return {}; }
    std::optional<std::vector<std::uint8_t>> EncodeJpeg(const Platform::ImageData&, int) override {
        ++encoded;
        return std::vector<std::uint8_t>{0xff, 0xd8, 0xff, 0xd9};
    }
    std::optional<Platform::ImageData> Decode(const std::vector<std::uint8_t>&) override { return {}; }
    int encoded = 0;
};

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest()
        : window(FT_ASSET_DIR, {640, 360}), engine(Platform::EngineOptions{&window, FT_ASSET_DIR, 0.25f}) {
        Platform::Log::SetPrintToStandardError(false);
        auto& services = Platform::Services::current();
        services.analytics = &analytics;
        services.hostPage = &page;
        services.imageCodec = &codec;
        _log = Platform::Log::onMessage().Subscribe(
            [this](Platform::LogLevel, const std::string& text) { log.push_back(text); });
    }
    ~AnalyticsTest() override {
        // The components go while the services are still set. The result of Find is used directly,
        // so each test must have created the node through node().
        engine.scene().root().Find("Services")->DestroyImmediate();
        auto& services = Platform::Services::current();
        services.analytics = nullptr;
        services.hostPage = nullptr;
        services.imageCodec = nullptr;
        Platform::Log::SetPrintToStandardError(true);
    }

    Platform::Node& node() {
        Platform::Node* found = engine.scene().root().Find("Services");
        return found ? *found : engine.scene().root().AddChild("Services");
    }
    bool Logged(const std::string& text) const {
        return std::find(log.begin(), log.end(), text) != log.end();
    }

    RecordingAnalytics analytics;
    RecordingHostPage page;
    FixedCodec codec;
    // Declared before engine, which receives its address, so the window is built first and
    // destroyed last.
    Platform::HeadlessWindow window;
    Platform::Engine engine;
    std::vector<std::string> log;

private:
    // The handler writes to log. As the last member this is destroyed first, while log still
    // exists.
    Platform::Subscription _log;
};

TEST_F(AnalyticsTest, KeepAliveGoesOutAtOnceAndEveryThirtySeconds) {
    node().AddComponent<Tarrow::Analytics>();
    // 65 seconds in quarter-second frames: events fall at 0, 30 and 60 seconds, and the next would
    // be due at 90.
    for (int frame = 0; frame < 65 * 4; ++frame) {
        engine.Tick(0.25f);
    }
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"keep_alive", "keep_alive", "keep_alive"}));
    EXPECT_TRUE(Logged("[AnalyticsCtrl] Event: 'keep_alive'"));
}

TEST_F(AnalyticsTest, InitializeRestartsTheKeepAlive) {
    auto& component = node().AddComponent<Tarrow::Analytics>();
    for (int frame = 0; frame < 20 * 4; ++frame) {
        engine.Tick(0.25f);
    }
    component.Initialize();
    for (int frame = 0; frame < 20 * 4; ++frame) {
        engine.Tick(0.25f);
    }
    // One event from the start and one from the restart at 20 seconds. A first timer left running
    // would fire at 30 seconds, inside the second stretch, and make three.
    EXPECT_EQ(analytics.events.size(), 2u);
}

TEST_F(AnalyticsTest, EventsWithAParameterAndASecondInstance) {
    auto& first = node().AddComponent<Tarrow::Analytics>();
    first.LogEvent("chose", "issue", "Energy");
    EXPECT_EQ(analytics.events.back(), "chose(issue=Energy)");
    EXPECT_TRUE(Logged("[AnalyticsCtrl] Event: 'chose' ('issue'='Energy')"));

    node().AddComponent<Tarrow::Analytics>();
    EXPECT_TRUE(Logged("There is already a Analytics instance!"));
    EXPECT_EQ(Tarrow::Analytics::Instance, &first);
}

TEST_F(AnalyticsTest, PictojotTellsThePageItIsReadyAndSendsScreenshots) {
    node().AddComponent<Pictojot>();
    engine.Tick(0.25f);
    ASSERT_EQ(page.calls.size(), 1u);
    EXPECT_EQ(page.calls[0].first, "captureReady");
    EXPECT_TRUE(page.calls[0].second.empty());

    page.Invoke("Pictojot", "CaptureImage", std::nullopt);
    // Two requests between frames are not merged: nothing is sent until the next tick, and then
    // each gets its own encoding and its own sendImage call.
    page.Invoke("Pictojot", "CaptureImage", std::nullopt);
    EXPECT_EQ(page.calls.size(), 1u);
    engine.Tick(0.25f);
    ASSERT_EQ(page.calls.size(), 3u);
    const std::string expected = Platform::Base64::Encode(std::vector<std::uint8_t>{0xff, 0xd8, 0xff, 0xd9});
    EXPECT_EQ(page.calls[1], (std::pair<std::string, std::vector<std::string>>{"sendImage", {expected}}));
    EXPECT_EQ(page.calls[2], page.calls[1]);
    EXPECT_EQ(codec.encoded, 2);
}

} // namespace
