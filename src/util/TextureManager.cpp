/*
 * Decides once, from system memory, whether high-definition images are wanted, and swaps sprites
 * on request. Configure supplies the paths and the memory limit before Awake passes the device to
 * Choose. Other code reaches the component through the static instance pointer, which follows its
 * lifetime.
 */
#include "util/TextureManager.h"

#include "platform/resource/LayoutFields.h"
#include "platform/service/Device.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"
#include "util/Optimizer.h"

using Platform::Log;

TextureManager* TextureManager::instance = nullptr;

TextureManager::TextureManager() {
    instance = this;
}

TextureManager::~TextureManager() {
    // A newer manager may have taken over the pointer, and destroying an older one must not clear
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

void TextureManager::setSdPath(const std::string& path) {
    _sdPath = Optimizer::NormalisePath(path);
}
void TextureManager::setHdPath(const std::string& path) {
    _hdPath = Optimizer::NormalisePath(path);
}

void TextureManager::Configure(const Platform::LayoutFields& fields) {
    if (fields.Has("sdPath")) {
        setSdPath(fields.String("sdPath", ""));
    }
    if (fields.Has("hdPath")) {
        setHdPath(fields.String("hdPath", ""));
    }
    _hdMemorySize = fields.Int("hdMemorySize", _hdMemorySize);
}

void TextureManager::Awake() {
    if (const Platform::Device* device = Platform::Services::current().device) {
        Choose(*device);
    } else {
        Log::Info("[TextureDefinitionManager] No device information; using SD textures.");
    }
}

void TextureManager::Choose(const Platform::Device& device) {
    // A missing path is only logged; the memory decision below is still made.
    if (_sdPath.empty()) {
        Log::Error("SD path must be set!");
    }
    if (_hdPath.empty()) {
        Log::Error("HD path must be set!");
    }
    Log::Info("[TextureDefinitionManager] Max Texture Size: " + std::to_string(device.maxTextureSize()));
    Log::Info("[TextureDefinitionManager] System Memory: " + std::to_string(device.systemMemorySize()));
    // The comparison is strict: with a limit of 768, a device reporting 768 stays on SD and 769
    // gets HD.
    _isHD = device.systemMemorySize() > _hdMemorySize;
    Log::Info(_isHD ? "Using HD textures." : "Using SD textures.");
}

void TextureManager::ReplaceWithHD(Platform::Image& image, const std::string& spritePath) {
    // _isHD is not consulted here, so deciding whether to swap is up to the caller.
    Optimizer::ReplaceSprite(image, spritePath, _sdPath, _hdPath);
}
