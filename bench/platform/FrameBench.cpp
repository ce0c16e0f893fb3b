/*
 * Times engine frames for a generated screen of panels, texts and images, as a whole and split
 * into its update and render halves. One fixture has a headless window and serves the whole frame
 * and the render half; the other has no window, so that its frames only update. Both build the
 * same layout in memory, instantiate it below a canvas layer and run one frame before the
 * measurement starts.
 */
#include "platform/headless/HeadlessWindow.h"
#include "platform/resource/LayoutAsset.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// 25 panels of 19 children each under one root: 501 nodes, 200 of them texts.
std::string ScreenLayout() {
    // The counts come from 1 root, 25 panels and 25 * 19 = 475 children; the first 8 children of
    // each panel are texts, which makes 200.
    std::string xml = R"(<Node name="Screen" anchor="stretch"><Image color="#F4F1EA"/>)";
    for (int panel = 0; panel < 25; ++panel) {
        // Panels stand in 5 columns and 5 rows: panel 7 is in column 2 and row 1, at 780, 240. The
        // last one ends at 1870, 1020 and so still lies within 1920 by 1080.
        const int x = 40 + (panel % 5) * 370;
        const int y = 40 + (panel / 5) * 200;
        xml += "<Node name=\"Panel" + std::to_string(panel) + "\" anchor=\"top-left\" position=\"" +
               std::to_string(x) + " " + std::to_string(y) + "\" size=\"350 180\"><Image color=\"#E9DFC7\"/>";
        for (int child = 0; child < 19; ++child) {
            // Children stand in 4 columns: child 18 is in column 2 and row 4, at 180, 146, and
            // ends at height 176 inside the panel's 180.
            const std::string place = "position=\"" + std::to_string(10 + (child % 4) * 85) + " " +
                                      std::to_string(10 + (child / 4) * 34) + "\" size=\"80 30\"";
            xml += "<Node name=\"C" + std::to_string(child) + "\" anchor=\"top-left\" " + place + ">";
            xml += child < 8 ? R"(<Text text="Approval rating rises" fontSize="24" color="#1F3A5F"/>)"
                             : R"(<Image color="#3D6FA8"/>)";
            xml += "</Node>";
        }
        xml += "</Node>";
    }
    return xml + "</Node>";
}

// The engine is given the address of the window, so the window must be declared first; it is then
// built before the engine and destroyed after it.
struct Fixture {
    Platform::HeadlessWindow window{"", {1920, 1080}};
    Platform::Engine engine{{&window, "", 1.0f / 60.0f}};
    Platform::LayoutAsset asset;
    std::vector<Platform::Text*> texts;

    Fixture() {
        Platform::Log::SetPrintToStandardError(false);
        Platform::Canvas::CreateLayers(engine.scene());
        asset.path = "bench";
        const std::string xml = ScreenLayout();
        asset.document.load_buffer(xml.data(), xml.size());
        // The result of Find is dereferenced at once, so the layers have to be created before
        // this.
        Platform::Node* screen = engine.layouts().Instantiate(asset, *engine.scene().Find("MidCanvas"));
        texts = screen->GetComponentsInChildren<Platform::Text>(true);
        // Keeps the null renderer from recording drawn texts, which would add work to each frame
        // that is no part of drawing.
        window.nullRenderer()->setRecordTexts(false);
        // The first frame belongs to the set-up, so the work of showing the screen for the first
        // time is not in the results.
        engine.Tick(1.0f / 60.0f);
    }
};

void BM_FrameOfStaticScreen(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.engine.Tick(1.0f / 60.0f);
    }
    state.counters["texts"] = static_cast<double>(f.texts.size());
}
BENCHMARK(BM_FrameOfStaticScreen)->Repetitions(9)->ReportAggregatesOnly(true);

// Every text changes every frame, so each is broken into lines again.
void BM_FrameWithChangingTexts(benchmark::State& state) {
    Fixture f;
    int frame = 0;
    for (auto _ : state) {
        // The number runs from 0 to 99 and starts again, so two frames in a row never have the
        // same text, not even at the step from 99 to 0. Building the string and setting it 200
        // times are timed too.
        const std::string value = "Approval " + std::to_string(frame++ % 100) + " percent and rising";
        for (Platform::Text* text : f.texts) {
            text->setText(value);
        }
        f.engine.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithChangingTexts)->Repetitions(9)->ReportAggregatesOnly(true);

// The same screen in an engine without a window: the frame's update half (input, Update,
// routines, animation, LateUpdate, end of frame) and nothing drawn.
struct UpdateFixture {
    Platform::Engine engine{{nullptr, "", 1.0f / 60.0f}};
    Platform::LayoutAsset asset;
    std::size_t texts = 0;

    UpdateFixture() {
        Platform::Log::SetPrintToStandardError(false);
        Platform::Canvas::CreateLayers(engine.scene());
        // There is no window to take a size from, so it is set by hand, to the size the other
        // fixture's window has.
        engine.scene().SetOutputSize({1920, 1080});
        asset.path = "bench";
        const std::string xml = ScreenLayout();
        asset.document.load_buffer(xml.data(), xml.size());
        Platform::Node* screen = engine.layouts().Instantiate(asset, *engine.scene().Find("MidCanvas"));
        texts = screen->GetComponentsInChildren<Platform::Text>(true).size();
        engine.Tick(1.0f / 60.0f);
    }
};

void BM_UpdateOfStaticScreen(benchmark::State& state) {
    UpdateFixture f;
    for (auto _ : state) {
        f.engine.Tick(1.0f / 60.0f);
    }
    state.counters["texts"] = static_cast<double>(f.texts);
}
BENCHMARK(BM_UpdateOfStaticScreen)->Repetitions(9)->ReportAggregatesOnly(true);

// The render half alone: the scene drawn into the null renderer, texts laid out as on screen.
void BM_RenderOfStaticScreen(benchmark::State& state) {
    Fixture f;
    Platform::Renderer& renderer = f.window.renderer();
    for (auto _ : state) {
        // The drawing is called directly between BeginFrame and EndFrame, without a Tick. The
        // scene therefore stays as the fixture's first frame left it, and each iteration draws the
        // same picture.
        renderer.BeginFrame(f.engine.clearColor);
        Platform::UiRenderer::Draw(f.engine.scene(), renderer, f.engine.resources());
        renderer.EndFrame();
    }
}
BENCHMARK(BM_RenderOfStaticScreen)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
