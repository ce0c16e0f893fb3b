#include "platform/sdl/SdlSpriteCache.h"

#include "platform/service/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

constexpr std::size_t recentCount = 64;

bool IsSvg(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

// SDL_image keeps the picture's proportions and fits it inside the size asked for. A sprite drawn
// stretched must still have enough pixels on both axes, so a fit that falls short on one axis is
// done again, scaled to cover it.
SDL_Surface* RasterizeSvg(SDL_RWops* source, int width, int height) {
    SDL_Surface* fitted = IMG_LoadSizedSVG_RW(source, width, height);
    if (fitted == nullptr || (fitted->w >= width - 1 && fitted->h >= height - 1)) {
        return fitted;
    }
    const bool shortOfWidth = fitted->w < width - 1;
    SDL_FreeSurface(fitted);
    SDL_RWseek(source, 0, RW_SEEK_SET);
    return shortOfWidth ? IMG_LoadSizedSVG_RW(source, width, 0) : IMG_LoadSizedSVG_RW(source, 0, height);
}

} // namespace

SdlSpriteCache::SdlSpriteCache(std::weak_ptr<SDL_Renderer> renderer, std::string assetFolder)
    : _renderer(std::move(renderer)), _assetFolder(std::move(assetFolder)) {}

std::shared_ptr<SdlTexture> SdlSpriteCache::Load(const std::string& path, int pixelWidth, int pixelHeight) {
    if (_failedPaths.count(path) != 0) {
        return SdlTexture::Failed();
    }
    const bool svg = IsSvg(path);
    // Bitmaps have one size whatever is asked for.
    const Key key{path, svg ? std::max(pixelWidth, 0) : 0, svg ? std::max(pixelHeight, 0) : 0};
    if (auto it = _textures.find(key); it != _textures.end()) {
        if (auto texture = it->second.lock()) {
            return texture;
        }
    }
    auto texture = Rasterize(path, std::get<1>(key), std::get<2>(key));
    if (texture->failed()) {
        _failedPaths.insert(path);
        return texture;
    }
    Remember(key, texture);
    return texture;
}

void SdlSpriteCache::ReleaseUnused() {
    _recent.clear();
    std::erase_if(_textures, [](const auto& entry) { return entry.second.expired(); });
}

std::shared_ptr<SdlTexture> SdlSpriteCache::Rasterize(const std::string& path, int pixelWidth,
                                                      int pixelHeight) {
    const auto renderer = _renderer.lock();
    if (!renderer) {
        return SdlTexture::Failed();
    }
    const std::string file = _assetFolder + "/" + path;
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (source == nullptr) {
        Log::Error("Sprite '" + path + "' could not be opened: " + SDL_GetError());
        return SdlTexture::Failed();
    }
    SDL_Surface* surface = nullptr;
    if (IsSvg(path) && IMG_isSVG(source) == 0) {
        // SDL_image would leak what it parsed out of such a file.
        SDL_RWclose(source);
        Log::Error("Sprite '" + path + "' could not be read: it holds no SVG picture");
        return SdlTexture::Failed();
    }
    if (IsSvg(path) && pixelWidth > 0 && pixelHeight > 0) {
        surface = RasterizeSvg(source, pixelWidth, pixelHeight);
        SDL_RWclose(source);
    } else {
        surface = IMG_Load_RW(source, 1);
    }
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        Log::Error("Sprite '" + path + "' could not be read: " + (surface ? "empty image" : IMG_GetError()));
        SDL_FreeSurface(surface);
        return SdlTexture::Failed();
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer.get(), surface);
    SDL_FreeSurface(surface);
    if (handle == nullptr) {
        Log::Error("Sprite '" + path + "' could not be made a texture: " + SDL_GetError());
        return SdlTexture::Failed();
    }
    return std::make_shared<SdlTexture>(renderer, handle);
}

void SdlSpriteCache::Remember(const Key& key, const std::shared_ptr<SdlTexture>& texture) {
    if (_textures.size() >= _pruneAt) {
        std::erase_if(_textures, [](const auto& entry) { return entry.second.expired(); });
        _pruneAt = std::max(4 * recentCount, 2 * _textures.size());
    }
    _textures[key] = texture;
    _recent.push_back(texture);
    if (_recent.size() > recentCount) {
        _recent.pop_front();
    }
}

} // namespace Platform
