/*
 * Times the animation step over 200 small node trees, each driven by one animator. The set-up
 * builds the trees, sets their starting parameters and runs one whole engine frame untimed. After
 * that the loop only raises the engine's animate event and changes some parameters between raises.
 */
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Image.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Platform;

namespace {

constexpr int kNodes = 200;

// 200 demo papers, each with a paper, a stamp and a meter, all moving: the animation step of a
// frame, without the rest of the frame. Every 30 frames a quarter of them change state.
void AnimatorStep(benchmark::State& state) {
    Log::SetPrintToStandardError(false);
    Engine engine{EngineOptions{nullptr, FT_ASSET_DIR, 1.0f / 60.0f}};
    std::vector<Animator*> animators;
    for (int i = 0; i < kNodes; ++i) {
        Node& root = engine.scene().root().AddChild("Demo");
        Node& paper = root.AddChild("Paper");
        paper.AddComponent<Image>();
        paper.AddChild("Stamp").AddComponent<Image>();
        Node& meter = root.AddChild("Meter");
        meter.AddComponent<Image>();
        meter.AddChild("Glow").AddComponent<Image>();
        auto& animator = root.AddComponent<Animator>();
        if (!animator.LoadController("Animators/DemoPaper")) {
            state.SkipWithError("Animators/DemoPaper did not load");
            return;
        }
        animator.SetBool("On", true);
        animator.SetInteger("Level", 1);
        animators.push_back(&animator);
    }
    engine.Tick(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // Frame 30 gives group 1, so animators 1, 5, 9 up to 197 get the trigger and Level 1;
        // frame 60 gives group 2 with Level 0. Each change touches 50 of the 200 animators, and
        // its cost is part of the timed loop.
        if (++frame % 30 == 0) {
            for (std::size_t i = static_cast<std::size_t>(frame / 30) % 4; i < animators.size(); i += 4) {
                animators[i]->SetTrigger("Stamp");
                animators[i]->SetInteger("Level", (frame / 30) % 2);
            }
        }
        engine.onAnimate.Raise();
    }
    state.counters["nodes"] = kNodes;
    Log::SetPrintToStandardError(true);
}

} // namespace

BENCHMARK(AnimatorStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
