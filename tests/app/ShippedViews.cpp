/*
 * Builds an off-screen window, the services, an engine, the localization and the content, then
 * shows single views on that one engine. The constructor either completes all of this or throws.
 * Show creates a view, runs it until its entrance has settled and draws it; the caller then
 * inspects it and passes it to Hide before showing another.
 */
#include "ShippedViews.h"

#include "app/GameStartup.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr float SETTLE_STEP = 0.1f;
// Thirty steps of 0.1 seconds give a view three simulated seconds to come to rest.
constexpr int SETTLE_FRAMES = 30;

} // namespace

ShippedViews::ShippedViews(int width, int height) {
    // The last argument replaces a value already set, and this must happen before the window is
    // opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Platform::SdlWindow::Options options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.vsync = false;
    options.assetFolder = FT_ASSET_DIR;
    std::string error;
    _window = Platform::SdlWindow::Open(options, error);
    if (!_window) {
        throw std::runtime_error("no off-screen window: " + error);
    }
    _services = std::make_unique<AppServices>(AppServices::Options{FT_ASSET_DIR, "", true, _window.get()});
    _engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{_window.get(), FT_ASSET_DIR, STEP});
    // Show looks up the middle layer without checking for null, so the layers must exist before
    // the first view is shown.
    Platform::Canvas::CreateLayers(_engine->scene());
    GameStartup::RegisterComponents(*_engine);
    _localization =
        std::make_unique<Lanthorn::Localization::LocalizationManager>(GameStartup::AssetReader(*_engine));
    _content = std::make_unique<ContentManager>(GameStartup::AssetReader(*_engine));
    if (const auto problem = _content->LoadAll()) {
        throw std::runtime_error(problem->Message());
    }
}

// Releases in reverse order of construction, because the services and the engine hold plain
// pointers to the window, which must go last.
ShippedViews::~ShippedViews() {
    _content.reset();
    _localization.reset();
    _engine.reset();
    _services.reset();
    _window.reset();
}

std::vector<std::string> ShippedViews::Names() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(FT_ASSET_DIR) / "Views")) {
        if (entry.path().extension() == ".xml") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order; sorting keeps test runs and their messages in a
    // stable sequence.
    std::sort(names.begin(), names.end());
    return names;
}

Platform::Node* ShippedViews::Show(const std::string& name, std::string& error) {
    Platform::Node& layer = *_engine->scene().Find(Platform::Canvas::MID);
    Platform::Node* view = _engine->layouts().Instantiate("Views/" + name, layer, {.active = true});
    if (view == nullptr) {
        error = "Views/" + name + " cannot be shown";
        return nullptr;
    }
    // Views slide and fade in; their update half alone brings them to rest, then one frame is drawn.
    _engine->setDrawing(false);
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        _engine->Tick(SETTLE_STEP);
    }
    _engine->setDrawing(true);
    _engine->Tick(STEP);
    return view;
}

// Runs a frame after the removal, before the next view is shown. Callers should not use the node
// once this returns.
void ShippedViews::Hide(Platform::Node& view) {
    view.Destroy();
    _engine->Tick(STEP);
}

void ShippedViews::Draw() {
    _engine->Tick(STEP);
}
