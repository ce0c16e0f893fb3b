/*
 * Pins down the rules that turn device figures into a quality tier, a screen resolution and a
 * texture set. Each test fills a FakeDevice, passes it to Optimizer or TextureManager, and
 * compares the getters and the captured log with expected values. Both classes publish themselves
 * through a static `instance`, and the argument-free Optimize takes its device from the shared
 * services, so objects are kept local and shared state is put back.
 */
#include "FakeDevice.h"

#include "platform/service/Log.h"
#include "platform/service/Services.h"
#include "util/Optimizer.h"
#include "util/TextureManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Tier = Optimizer::DeviceType;

// Collects log lines as "level: message" for as long as it lives and keeps them off standard
// error. Its destructor turns printing on again whatever the setting was before, so captures
// should not be nested.
class LogCapture {
public:
    LogCapture()
        : _sub(Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& m) {
              lines.push_back(std::string(Platform::LogLevelName(level)) + ": " + m);
          })) {
        Platform::Log::SetPrintToStandardError(false);
    }
    ~LogCapture() { Platform::Log::SetPrintToStandardError(true); }
    Lines lines;

private:
    // Declared after `lines`, so it is destroyed first and the handler never outlives the vector
    // it fills.
    Platform::Subscription _sub;
};

// An optimizer ready to run. The SD path carries a resource prefix and no final slash while the HD
// path already ends in one, which gives PathsAreNormalised both forms to check. "Both" stands in
// the two model lists to show which one wins.
struct Configured : Optimizer {
    Configured() {
        setSdPath("Assets/Resources/art/sd");
        setHdPath("art/hd/");
        setLowDevices({"SlowPad", "Both"});
        setCrapDevices({"OldPhone", "Both"});
    }
};

} // namespace

TEST(Optimizer, TierRules) {
    struct Case {
        const char* what;
        int systemMemory;
        int graphicsMemory;
        std::string model;
        Tier tier;
    };
    // The rows sit on both sides of each limit: up to 384 MB of system memory or under 64 MB of
    // graphics memory gives Crap, up to 767 MB gives Low, and 768 MB gives High. A listed model
    // can only lower the result, and the crap list beats the low list.
    const Case cases[] = {
        {"384 MB is the weakest tier", 384, 256, "Tablet", Tier::Crap},
        {"385 MB with 64 MB of graphics memory", 385, 64, "Tablet", Tier::Low},
        {"graphics memory below 64 MB", 2048, 63, "Tablet", Tier::Crap},
        {"767 MB", 767, 256, "Tablet", Tier::Low},
        {"768 MB", 768, 256, "Tablet", Tier::High},
        {"768 MB on a listed low model", 768, 256, "SlowPad", Tier::Low},
        {"a listed weak model", 4096, 1024, "OldPhone", Tier::Crap},
        {"listed in both lists", 4096, 1024, "Both", Tier::Crap},
        {"model names compare case-sensitively", 4096, 1024, "oldphone", Tier::High},
    };
    for (const Case& c : cases) {
        LogCapture log;
        FakeDevice device;
        device.systemMemory = c.systemMemory;
        device.graphicsMemory = c.graphicsMemory;
        device.model = c.model;
        Configured optimizer;
        optimizer.Optimize(device, true);
        EXPECT_EQ(optimizer.deviceType(), c.tier) << c.what;
        EXPECT_EQ(optimizer.antiAliasing(), c.tier != Tier::Crap) << c.what;
        // The default screen is 1080 high, so the weakest tier has something to scale down. On a
        // screen already at the target height there would be no request even for Crap.
        EXPECT_EQ(optimizer.requestedResolution().has_value(), c.tier == Tier::Crap) << c.what;
    }
}

TEST(Optimizer, WeakestTierScalesTheScreenToThreeQuartersButNotBelowTheMinimum) {
    struct Case {
        int width;
        int height;
        Optimizer::Resolution expected;
    };
    // Height is scaled first and width follows the screen's proportions. For 1024x600, three
    // quarters is 450, which is raised to 480, and 480 * 1024 / 600 = 819.2 is cut to 819. The
    // last field repeats the flag passed to Optimize.
    const Case cases[] = {
        {1920, 1080, {1440, 810, true}},
        {1024, 600, {819, 480, true}},
        {800, 400, {960, 480, true}}, // a screen below the minimum is raised to it
    };
    for (const Case& c : cases) {
        LogCapture log;
        FakeDevice device;
        device.systemMemory = 256;
        device.width = c.width;
        device.height = c.height;
        Configured optimizer;
        optimizer.Optimize(device, true);
        ASSERT_TRUE(optimizer.requestedResolution()) << c.height;
        EXPECT_EQ(*optimizer.requestedResolution(), c.expected) << c.height;
    }

    LogCapture log;
    FakeDevice device;
    device.systemMemory = 256;
    device.height = 640; // three quarters is exactly the minimum
    Configured optimizer;
    optimizer.Optimize(device, false);
    EXPECT_EQ(*optimizer.requestedResolution(), (Optimizer::Resolution{1440, 480, false}));
    Configured unchanged;
    // Three quarters of 640 is 480, which the new minimum raises back to 640, the height the
    // screen already has.
    unchanged.setMinResolution(640);
    unchanged.Optimize(device, false);
    EXPECT_FALSE(unchanged.requestedResolution()); // the same height: nothing changes
}

TEST(Optimizer, LogsWhatItFound) {
    LogCapture log;
    FakeDevice device;
    Configured optimizer;
    optimizer.Optimize(device, true);
    // The whole list is compared, so the order and wording of the lines are fixed too, with the
    // tier logged last.
    EXPECT_EQ(log.lines,
              (Lines{"info: [Optimizer] Device: 'Tablet'", "info: [Optimizer] GPU: Flat GPU",
                     "info: [Optimizer] Processors: 4", "info: [Optimizer] GPU Memory: 512",
                     "info: [Optimizer] System Memory: 2048", "info: [Optimizer] Max Texture Size: 4096",
                     "info: [Optimizer] Device type: High"}));
}

TEST(Optimizer, MissingPathsStopBeforeAnything) {
    {
        LogCapture log;
        FakeDevice device;
        Optimizer optimizer;
        optimizer.setHdPath("art/hd");
        optimizer.Optimize(device, true);
        EXPECT_EQ(log.lines, Lines{"error: SD texture path must be set!"});
        // The default device would rank High, so Crap here is the value from before any measuring.
        EXPECT_EQ(optimizer.deviceType(), Tier::Crap);
        EXPECT_FALSE(optimizer.requestedResolution());
    }
    LogCapture log;
    FakeDevice device;
    Optimizer optimizer;
    optimizer.setSdPath("art/sd");
    optimizer.Optimize(device, true);
    EXPECT_EQ(log.lines, Lines{"error: HD texture path must be set!"});
}

TEST(Optimizer, PathsAreNormalised) {
    Configured optimizer;
    // The leading "Assets/Resources/" is removed and a final slash added, while a path that
    // already ends in a slash does not get a second one.
    EXPECT_EQ(optimizer.sdPath(), "art/sd/");
    EXPECT_EQ(optimizer.hdPath(), "art/hd/");
    EXPECT_EQ(Optimizer::instance, &optimizer);
}

TEST(TextureManager, ChoosesHighDefinitionAboveTheMemoryThreshold) {
    struct Case {
        int systemMemory;
        bool hd;
    };
    // The limit is strict: 768 MB still means SD textures, although the Optimizer already ranks
    // that amount High.
    for (const Case& c : {Case{768, false}, Case{769, true}, Case{256, false}}) {
        LogCapture log;
        FakeDevice device;
        device.systemMemory = c.systemMemory;
        TextureManager manager;
        manager.setSdPath("art/sd");
        manager.setHdPath("art/hd");
        manager.Choose(device);
        EXPECT_EQ(manager.isHD(), c.hd) << c.systemMemory;
        EXPECT_EQ(TextureManager::instance, &manager);
        EXPECT_EQ(log.lines,
                  (Lines{"info: [TextureDefinitionManager] Max Texture Size: 4096",
                         "info: [TextureDefinitionManager] System Memory: " + std::to_string(c.systemMemory),
                         c.hd ? "info: Using HD textures." : "info: Using SD textures."}));
    }
    // The last manager was destroyed at the end of its loop pass and must have cleared the
    // pointer, or later users would follow a dangling one.
    EXPECT_EQ(TextureManager::instance, nullptr);
}

TEST(TextureManager, EmptyPathsAreReportedAndTheChoiceStillMade) {
    LogCapture log;
    FakeDevice device;
    TextureManager manager;
    manager.Choose(device);
    // Unlike the Optimizer, which stops at a missing path, the manager reports both and goes on;
    // 2048 MB is above the limit, so HD is chosen.
    EXPECT_TRUE(manager.isHD());
    EXPECT_EQ(log.lines[0], "error: SD path must be set!");
    EXPECT_EQ(log.lines[1], "error: HD path must be set!");
}

TEST(Optimizer, ReadsTheDeviceFromTheServices) {
    LogCapture log;
    FakeDevice device;
    device.systemMemory = 512;
    Configured optimizer;
    // No device is registered yet, so this run logs one line and changes nothing. It relies on
    // other tests leaving the service pointer null.
    optimizer.Optimize();
    EXPECT_EQ(log.lines, Lines{"info: [Optimizer] No device information; keeping the lowest tier."});
    Platform::Services::current().device = &device;
    optimizer.Optimize();
    // The services outlast this test but the device does not, so the pointer is cleared before
    // `device` goes out of scope.
    Platform::Services::current().device = nullptr;
    EXPECT_EQ(optimizer.deviceType(), Tier::Low);
}
