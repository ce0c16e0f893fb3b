/*
 * Puts each layout of the Views folder alone on the middle canvas, lets the engine run two frames
 * and saves the screen as a PNG named after the layout. A view that fails is counted and the walk
 * goes on, so one broken layout does not cost the other pictures. The failure counts of the other
 * galleries are added at the end, and GalleryDepartments writes its pictures through the same
 * Save.
 */
#include "Gallery.h"

#include "GalleryDepartments.h"
#include "GallerySituations.h"
#include "WhiteHouseGallery.h"

#include "platform/render/Renderer.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/ImageCodec.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextFit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A file that could not be opened leaves the stream in a failed state, so the write does nothing
// and the final test reports it.
bool WritePng(Platform::ImageCodec& codec, const Platform::ImageData& image,
              const std::filesystem::path& file) {
    const auto png = codec.EncodePng(image);
    if (!png) {
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(out);
}

} // namespace

int Gallery::Render(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path views = fs::path(engine.resources().root()) / "Views";
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop and not an
    // exception; the check below then ends the run with one failure.
    for (const auto& entry : fs::directory_iterator(views, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") {
            names.push_back(entry.path().stem().string());
        }
    }
    if (error) {
        Platform::Log::Error("Gallery: cannot list " + views.string() + ": " + error.message());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the order of pictures and log lines the same
    // on each run.
    std::sort(names.begin(), names.end());
    fs::create_directories(folder, error);

    constexpr float STEP = 1.0f / 60.0f;
    int failures = 0;
    Platform::Node& layer = *engine.scene().Find(Platform::Canvas::MID);
    for (const std::string& name : names) {
        Platform::Node* view = engine.layouts().Instantiate("Views/" + name, layer, {.active = true});
        if (view == nullptr) {
            ++failures;
            continue;
        }
        engine.Tick(STEP);
        engine.Tick(STEP);
        const fs::path file = fs::path(folder) / (name + ".png");
        if (Save(engine, codec, file.string())) {
            Platform::Log::Info("Gallery: " + file.string());
        } else {
            ++failures;
        }
        // Destroyed only after Save, whose text checks walk the live scene and not the saved
        // picture.
        view->Destroy();
        engine.Tick(STEP);
    }
    return failures + GallerySituations::Render(engine, codec, folder) +
           WhiteHouseGallery::Render(engine, codec, folder) +
           GalleryDepartments::Render(engine, codec, folder);
}

bool Gallery::Save(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& file) {
    Platform::Renderer* renderer = engine.renderer();
    if (renderer == nullptr || !WritePng(codec, renderer->ReadScreen(), file)) {
        Platform::Log::Error("Gallery: cannot write " + file);
        return false;
    }
    // Text that does not fit is only a warning, and shrunk text only a note: neither makes the
    // result false, so neither adds to a failure count.
    for (const Platform::TextOverflow& overflow :
         Platform::TextFit::Find(engine.scene().root(), *renderer, engine.resources())) {
        Platform::Log::Warning("Gallery: " + file + ": the text '" + overflow.text + "' at " + overflow.path +
                               " does not fit: " + overflow.problem);
    }
    for (const Platform::TextOverflow& shrunk :
         Platform::TextFit::FindShrunk(engine.scene().root(), *renderer, engine.resources())) {
        Platform::Log::Info("Gallery: " + file + ": the text '" + shrunk.text + "' at " + shrunk.path + ": " +
                            shrunk.problem);
    }
    return true;
}
