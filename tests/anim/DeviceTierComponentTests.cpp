/*
 * Checks how scene components react to the device tier that an Optimizer has worked out. The
 * optimizer is added to a scene and run on a FakeDevice first; components added later then act on
 * its tier, DisableIfDeviceType when its node is activated and TextureSwitcher at the next engine
 * tick. Results are read from node and image state and from the captured log messages.
 */
#include "FakeDevice.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Image.h"
#include "util/DisableIfDeviceType.h"
#include "util/Optimizer.h"
#include "util/TextureSwitcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tier = Optimizer::DeviceType;

class DeviceTierComponentTest : public ::testing::Test {
protected:
    // The handler ignores the level, so `errors` receives info lines as well as errors.
    void SetUp() override {
        Platform::Log::SetPrintToStandardError(false);
        _sub = Platform::Log::onMessage().Subscribe(
            [this](Platform::LogLevel, const std::string& m) { errors.push_back(m); });
    }
    void TearDown() override { Platform::Log::SetPrintToStandardError(true); }

    // An optimizer on the given tier: High from plenty of memory, Low from a listed model, Crap from little
    // memory.
    Optimizer& MakeOptimizer(Tier tier) {
        // The optimizer lives in the fixture engine's scene, so the returned reference is good
        // only until that node is destroyed.
        auto& optimizer = engine.scene().root().AddChild("Optimizer").AddComponent<Optimizer>();
        optimizer.setSdPath("animators/textures/sd");
        optimizer.setHdPath("animators/textures/hd");
        optimizer.setLowDevices({"SlowPad"});
        FakeDevice device;
        device.model = tier == Tier::Low ? "SlowPad" : "Tablet";
        device.systemMemory = tier == Tier::Crap ? 256 : 2048;
        optimizer.Optimize(device, true);
        // Optimize logs what it finds about the device. Dropping those lines here lets a test
        // compare `errors` with exactly the messages its own steps cause.
        errors.clear();
        return optimizer;
    }

    // Members are destroyed in reverse order: the subscription goes first, then the vector its
    // handler writes to, then the engine.
    Platform::Engine engine{Platform::EngineOptions{nullptr, FT_FIXTURE_DIR, 1.0f / 60.0f}};
    std::vector<std::string> errors;

private:
    Platform::Subscription _sub;
};

} // namespace

TEST_F(DeviceTierComponentTest, DisableIfDeviceTypeHidesOnTiersUpToItsOwn) {
    struct Case {
        Tier device;
        Tier component;
        bool shown;
    };
    // Tiers rank Crap, Low, High, and a node is hidden when the device ranks no higher than the
    // component. A Low device therefore hides a Low decoration but shows a Crap one.
    const Case cases[] = {
        {Tier::Crap, Tier::Low, false},  {Tier::Low, Tier::Low, false}, {Tier::High, Tier::Low, true},
        {Tier::Crap, Tier::Crap, false}, {Tier::Low, Tier::Crap, true}, {Tier::High, Tier::High, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, so no optimizer or decoration from an earlier case is in
        // its scene.
        Platform::Engine local{Platform::EngineOptions{nullptr, FT_FIXTURE_DIR, 1.0f / 60.0f}};
        auto& optimizer = local.scene().root().AddChild("Optimizer").AddComponent<Optimizer>();
        optimizer.setSdPath("sd");
        optimizer.setHdPath("hd");
        optimizer.setLowDevices({"SlowPad"});
        FakeDevice device;
        device.model = c.device == Tier::Low ? "SlowPad" : "Tablet";
        device.systemMemory = c.device == Tier::Crap ? 256 : 2048;
        optimizer.Optimize(device, true);
        ASSERT_EQ(optimizer.deviceType(), c.device);

        Platform::Node& decoration = local.scene().root().AddChild("Decoration");
        // The node is inactive while the component is added, so the component's tier is already
        // set when activation triggers the check. No tick is needed before reading the result.
        decoration.SetActive(false);
        decoration.AddComponent<DisableIfDeviceType>().setDeviceType(c.component);
        decoration.SetActive(true);
        EXPECT_EQ(decoration.activeSelf(), c.shown)
            << static_cast<int>(c.device) << " / " << static_cast<int>(c.component);
    }
}

TEST_F(DeviceTierComponentTest, TextureSwitcherUpgradesOnHighDevicesAtItsFirstFrame) {
    MakeOptimizer(Tier::High);
    Platform::Node& seal = engine.scene().root().AddChild("Seal");
    auto& image = seal.AddComponent<Platform::Image>();
    image.setSprite("animators/textures/sd/Seal.svg");
    seal.AddComponent<TextureSwitcher>().setSpritePath("animators/textures/sd/Seal.svg");
    // Setting the path changes nothing yet; the swap to the hd folder comes with the first tick.
    EXPECT_EQ(image.sprite(), "animators/textures/sd/Seal.svg");
    engine.Tick(0.1f);
    EXPECT_EQ(image.sprite(), "animators/textures/hd/Seal.svg");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DeviceTierComponentTest, TextureSwitcherKeepsStandardImagesAndReportsProblems) {
    auto& optimizer = MakeOptimizer(Tier::Low);
    Platform::Node& seal = engine.scene().root().AddChild("Seal");
    auto& image = seal.AddComponent<Platform::Image>();
    image.setSprite("animators/textures/sd/Seal.svg");
    seal.AddComponent<TextureSwitcher>().setSpritePath("animators/textures/sd/Seal.svg");
    // This second switcher has no path and causes the single expected error. The first one stays
    // silent on a Low device and leaves the image as it was.
    seal.AddComponent<TextureSwitcher>();
    engine.Tick(0.1f);
    EXPECT_EQ(image.sprite(), "animators/textures/sd/Seal.svg");
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid sprite path! Did you update the sprite path?"});

    errors.clear();
    // Called directly, the replacement is attempted even on a Low device. The sd folder is
    // exchanged for the hd one and the extension dropped, and when no such sprite is found the
    // image keeps its old one.
    optimizer.ReplaceWithHD(image, "animators/textures/sd/Flag.svg");
    optimizer.ReplaceWithHD(image, "");
    EXPECT_EQ(image.sprite(), "animators/textures/sd/Seal.svg");
    EXPECT_EQ(errors, (std::vector<std::string>{"Unable to get sprite at path 'animators/textures/hd/Flag'!",
                                                "Path must not be null!"}));

    errors.clear();
    optimizer.node().Destroy();
    engine.Tick(0.1f);
    // The path is not empty, so the error can only come from the optimizer being gone.
    engine.scene().root().AddChild("Late").AddComponent<TextureSwitcher>().setSpritePath("x.svg");
    engine.Tick(0.1f);
    EXPECT_EQ(errors,
              std::vector<std::string>{"An object with the TextureDefinitionManager script must exist!"});
}
