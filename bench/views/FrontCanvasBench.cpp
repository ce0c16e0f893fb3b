/*
 * Times the loading of the front canvas views with Google Benchmark, on an engine without a
 * window. One iteration builds an engine, registers the components, creates the canvas layers,
 * starts the batch and ticks until its callback fires, so engine set-up and tear-down are part of
 * the measured time.
 */
#include "app/Startup.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/view/ViewManager.h"

#include <benchmark/benchmark.h>

namespace {

// The start-up's first batch, from an empty scene to every front view loaded and hidden.
void BM_LoadFrontCanvasBatch(benchmark::State& state) {
    Platform::Log::SetPrintToStandardError(false);
    int frames = 0;
    for (auto _ : state) {
        Platform::Engine engine(Platform::EngineOptions{nullptr, FT_ASSET_DIR, 1.0f / 60.0f});
        Startup::RegisterComponents(engine.components());
        Platform::Canvas::CreateLayers(engine.scene());
        auto& views = engine.scene().root().AddChild("ViewManager").AddComponent<Platform::ViewManager>();
        bool done = false;
        views.LoadViews([&done] { done = true; }, Platform::Canvas::FRONT, Startup::FRONT_VIEWS);
        // Starts again in each iteration, so the counter reports the ticks of the last load alone.
        frames = 0;
        // The cap ends the loop even if the callback has not fired after 1000 ticks.
        while (!done && frames < 1000) {
            engine.Tick(1.0f / 60.0f);
            ++frames;
        }
        benchmark::DoNotOptimize(views.GetAllViews());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LoadFrontCanvasBatch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
