/*
 * Sorts the device into a tier by memory and model name, and swaps image sprites from one folder
 * to another. Both texture paths must be set, by Configure or the setters, before Optimize runs;
 * otherwise it logs an error and leaves the tier as it was. For the lowest tier it only records a
 * smaller resolution and turns the anti-aliasing flag off, for other code to read and apply.
 */
#include "util/Optimizer.h"

#include "platform/input/Window.h"
#include "platform/resource/LayoutFields.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/service/Device.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"
#include "platform/ui/Image.h"
#include "util/Util.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

using Platform::Log;

Optimizer* Optimizer::instance = nullptr;

namespace {

bool Listed(const std::vector<std::string>& models, const std::string& model) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ';')) {
        // Empty items are dropped, so "a;;b" gives two models and an empty text gives none.
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text;
    }
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Folder + "/" + file name without its extension.
std::string ResourcePath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is looked for in the file name alone, so a dot in a folder name cuts nothing off.
    if (const std::size_t dot = file.rfind('.'); dot != std::string::npos) {
        file.erase(dot);
    }
    return folder + "/" + file;
}

} // namespace

Optimizer::Optimizer() {
    instance = this;
}

Optimizer::~Optimizer() {
    // A newer Optimizer may have taken the static pointer over, and then it must keep it.
    if (instance == this) {
        instance = nullptr;
    }
}

std::string Optimizer::NormalisePath(const std::string& path) {
    static const std::string prefix = "Assets/Resources/";
    // The search is pinned to position 0, so the prefix is removed only at the start:
    // "Assets/Resources/art/sd" becomes "art/sd/".
    std::string normal = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    // An empty path stays empty, because Optimize takes that to mean the path was not set.
    if (!normal.empty() && normal.back() != '/') {
        normal += '/';
    }
    return normal;
}

void Optimizer::setSdPath(const std::string& path) {
    _sdPath = NormalisePath(path);
}
void Optimizer::setHdPath(const std::string& path) {
    _hdPath = NormalisePath(path);
}

void Optimizer::Configure(const Platform::LayoutFields& fields) {
    _minResolution = fields.Int("minResolution", _minResolution);
    if (fields.Has("lowDevices")) {
        _lowDevices = SplitList(fields.String("lowDevices", ""));
    }
    if (fields.Has("crapDevices")) {
        _crapDevices = SplitList(fields.String("crapDevices", ""));
    }
    if (fields.Has("sdPath")) {
        setSdPath(fields.String("sdPath", ""));
    }
    if (fields.Has("hdPath")) {
        setHdPath(fields.String("hdPath", ""));
    }
}

void Optimizer::Optimize() {
    const Platform::Device* device = Platform::Services::current().device;
    if (device == nullptr) {
        Log::Info("[Optimizer] No device information; keeping the lowest tier.");
        return;
    }
    const Platform::Window* window =
        Platform::Engine::instance ? Platform::Engine::instance->window() : nullptr;
    // Without an engine or a window, full screen is assumed.
    Optimize(*device, window == nullptr || window->fullscreen());
}

void Optimizer::Optimize(const Platform::Device& device, bool fullscreen) {
    if (_sdPath.empty()) {
        Log::Error("SD texture path must be set!");
        return;
    }
    if (_hdPath.empty()) {
        Log::Error("HD texture path must be set!");
        return;
    }
    const std::string model = device.modelName();
    // The weakest tier is tested first, so a model in both lists is Crap. With enough graphics
    // memory and no listing, 384 of system memory is Crap, 385 to 767 is Low and 768 is High.
    if (device.graphicsMemorySize() < 64 || device.systemMemorySize() <= 384 || Listed(_crapDevices, model)) {
        _deviceType = DeviceType::Crap;
        _antiAliasing = false;
        const int height = device.screenHeight();
        // A 1280x720 screen aims at three quarters of its height, 540, which is above the default
        // minimum of 480, and so asks for 960x540. At a height of 480 the minimum equals the
        // height and nothing is requested.
        ScaleScreen(device.screenWidth(), height, std::max(_minResolution, height * 3 / 4), fullscreen);
    } else if (device.systemMemorySize() < 768 || Listed(_lowDevices, model)) {
        _deviceType = DeviceType::Low;
    } else {
        _deviceType = DeviceType::High;
    }
    Log::Info("[Optimizer] Device: '" + model + "'");
    Log::Info("[Optimizer] GPU: " + device.graphicsDeviceName());
    Log::Info("[Optimizer] Processors: " + std::to_string(device.processorCount()));
    Log::Info("[Optimizer] GPU Memory: " + std::to_string(device.graphicsMemorySize()));
    Log::Info("[Optimizer] System Memory: " + std::to_string(device.systemMemorySize()));
    Log::Info("[Optimizer] Max Texture Size: " + std::to_string(device.maxTextureSize()));
    Log::Info("[Optimizer] Device type: " + std::string(Utils::Util::EnumName(_deviceType)));
}

void Optimizer::ScaleScreen(int width, int height, int targetHeight, bool fullscreen) {
    if (targetHeight == height || height <= 0) {
        return;
    }
    // Multiplying before dividing keeps the proportions, and 64 bits keep the product from
    // overflowing.
    const auto scaledWidth = static_cast<std::int64_t>(width) * targetHeight / height;
    _requestedResolution = Resolution{static_cast<int>(scaledWidth), targetHeight, fullscreen};
}

void Optimizer::ReplaceWithHD(Platform::Image& image, const std::string& spritePath) {
    ReplaceSprite(image, spritePath, _sdPath, _hdPath);
}

void Optimizer::ReplaceSprite(Platform::Image& image, const std::string& spritePath,
                              const std::string& sdPath, const std::string& hdPath) {
    if (spritePath.empty()) {
        Log::Error("Path must not be null!");
        return;
    }
    const std::string resource = ResourcePath(ReplaceAll(spritePath, sdPath, hdPath));
    Platform::Resources& resources = image.engine().resources();
    std::string file;
    // The extension in the given path is ignored: the first file that exists wins, so an .svg is
    // preferred to a .png of the same name.
    for (const char* extension : {".svg", ".png", ".jpg"}) {
        if (resources.Exists(resource + extension)) {
            file = resource + extension;
            break;
        }
    }
    if (file.empty()) {
        Log::Error("Unable to get sprite at path '" + resource + "'!");
        return;
    }
    // Reached only once a replacement is found, so a failed lookup leaves the image as it was. The
    // old sprite is cleared first so that ReleaseUnused can drop it, if nothing else uses it,
    // before the new one is set.
    image.setSprite("");
    resources.ReleaseUnused();
    image.setSprite(file);
}
