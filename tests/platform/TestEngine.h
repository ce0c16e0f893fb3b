/*
 * Builds a headless engine for tests and steps it by hand at a fixed 0.25 s a frame, so four
 * frames make one game second.
 */
#pragma once

#include "platform/headless/HeadlessWindow.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"

#include <memory>
#include <string>
#include <vector>

// An engine over a scripted 1920x1080 window with the three layers, for tests of the engine itself.
struct TestEngine {
    explicit TestEngine(std::string assetRoot = FT_FIXTURE_DIR "/layouts")
        : window(assetRoot, {1920, 1080}), engine(Platform::EngineOptions{&window, assetRoot, 0.25f}) {
        // The log setting outlives this object, so the destructor has to turn printing on again.
        Platform::Log::SetPrintToStandardError(false);
        Platform::Canvas::CreateLayers(engine.scene());
    }
    ~TestEngine() { Platform::Log::SetPrintToStandardError(true); }

    Platform::Scene& scene() { return engine.scene(); }
    Platform::Node& mid() { return *engine.scene().Find("MidCanvas"); }
    void Frame() { engine.Tick(0.25f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    // Declared before engine, which is given its address, and so destroyed after it.
    Platform::HeadlessWindow window;
    Platform::Engine engine;
};
