/*
 * Lets view tests run the engine frame by frame and look at what was logged. Construction sets up
 * the harness, subscribes to the log and only then adds the view manager, so messages from the
 * manager are recorded too. Tests load views with LoadBatch, drive frames with Tick or Key, and
 * read the record back through Texts and Logged.
 */
#pragma once

#include "app/Startup.h"
#include "platform/headless/Harness.h"
#include "platform/input/InputEvent.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/view/ViewManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The headless harness with the three layers, every game component registered, a view manager, and
// a record of the log.
class ViewWorld {
public:
    explicit ViewWorld(const std::string& assetRoot = FT_ASSET_DIR)
        : harness(Options(assetRoot)), engine(harness.engine()) {
        _log =
            Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& text) {
                log.push_back({level, text});
            });
        Platform::Node& managerNode = engine.scene().root().AddChild("ViewManager");
        views = &managerNode.AddComponent<Platform::ViewManager>();
    }

    void Tick(int frames = 1) { harness.Frames(frames); }
    // A key pressed and released; the harness runs the frame that delivers it.
    void Key(Platform::Key key) { harness.PressKey(key); }
    // Loads one batch and runs frames until it completes (at most `limit`).
    bool LoadBatch(const std::string& canvas, std::vector<std::string> names, int limit = 100) {
        bool done = false;
        views->LoadViews([&done] { done = true; }, canvas, std::move(names));
        // A callback that fires inside LoadViews ends the loop before any frame runs. Otherwise
        // each frame gives the batch another chance, and running out of frames returns false.
        for (int i = 0; i < limit && !done; ++i) {
            Tick();
        }
        return done;
    }
    Platform::Node& Layer(const char* name) { return Platform::Canvas::Find(engine.scene(), name)->node(); }

    struct Entry {
        Platform::LogLevel level;
        std::string text;
    };
    std::vector<std::string> Texts(Platform::LogLevel level) const {
        std::vector<std::string> texts;
        for (const Entry& e : log) {
            if (e.level == level) {
                texts.push_back(e.text);
            }
        }
        return texts;
    }
    // Compares the whole text, at any level, so a message with extra words does not count.
    bool Logged(const std::string& text) const {
        return std::any_of(log.begin(), log.end(), [&](const Entry& e) { return e.text == text; });
    }

    // Declared before engine, which is a reference obtained from it during construction.
    Platform::Harness harness;
    Platform::Engine& engine;
    Platform::ViewManager* views = nullptr;
    std::vector<Entry> log;

private:
    static Platform::Harness::Options Options(const std::string& assetRoot) {
        // Runs while the harness's argument is being built, so printing is off before the harness
        // exists.
        Platform::Log::SetPrintToStandardError(false);
        Platform::Harness::Options options;
        options.assetRoot = assetRoot;
        options.boot = [](Platform::Engine& engine) { Startup::RegisterComponents(engine.components()); };
        return options;
    }

    // Declared last and so destroyed first, while the log that its callback appends to still
    // exists.
    Platform::Subscription _log;
};
