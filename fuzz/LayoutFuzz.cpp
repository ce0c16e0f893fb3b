// Any text as a view's layout file, built over the shipped templates, sprites, fonts and animator
// controllers, then run headless for a few frames with the pointer pressed over it.
#include "FuzzInput.h"

#include "platform/headless/HeadlessWindow.h"
#include "platform/input/InputEvent.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace {

// The window comes before the engine because the engine is given its address: it is built first
// and destroyed last.
struct World {
    World()
        : window(FT_ASSET_DIR, {1280, 720}), engine(Platform::EngineOptions{&window, FT_ASSET_DIR, 0.25f}) {
        Platform::Canvas::CreateLayers(engine.scene());
    }
    Platform::HeadlessWindow window;
    Platform::Engine engine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Quiet();
    // One world serves all inputs of the process, which saves building an engine each time but
    // means a view must be removed again before the next input.
    static World world;
    Platform::Engine& engine = world.engine;
    const auto asset = Platform::Resources::ParseLayout("Views/Fuzz.xml", FuzzInput::Text(data, size));
    if (!asset) {
        return 0;
    }
    Platform::Node* mid = engine.scene().Find(Platform::Canvas::MID);
    Platform::Node* view = engine.layouts().Instantiate(*asset, *mid);
    if (view == nullptr) {
        return 0;
    }
    for (int frame = 0; frame < 4; ++frame) {
        // Even frames press and odd frames release, 40 further right each time: down at x 640, up
        // at 680, down at 720, up at 760. A release is therefore never at the point of its press.
        const Platform::PointerPhase phase =
            frame % 2 == 0 ? Platform::PointerPhase::Down : Platform::PointerPhase::Up;
        engine.QueueInput(Platform::PointerEvent{phase, {640.0f + 40.0f * frame, 360}, 0});
        engine.Tick(0.25f);
    }
    // The tick after the destruction lets the frame end, where destroyed nodes are freed. Unused
    // resources are released after that, when the view no longer exists to use them.
    view->DestroyImmediate();
    engine.Tick(0.25f);
    engine.scene().ClearLayoutErrors();
    engine.resources().ReleaseUnused();
    return 0;
}
