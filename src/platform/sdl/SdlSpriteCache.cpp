#include "platform/sdl/SdlSpriteCache.h"

#include "platform/service/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Platform {

namespace {

constexpr std::size_t recentCount = 64;
// Four full-screen pictures at three-quarter height: enough that a view shown again soon, or a
// picture that pulses through a few sizes, is not rasterized again, and little enough that a big
// picture zooming through its sizes does not leave the term its peak.
constexpr std::size_t recentBytes = 20 * 1024 * 1024;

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
// done again, scaled to cover it, but never past maxSide on either axis.
SDL_Surface* RasterizeSvg(SDL_RWops* source, int width, int height, int maxSide) {
    SDL_Surface* fitted = IMG_LoadSizedSVG_RW(source, width, height);
    // One pixel of slack absorbs rounding in the fit, which would otherwise cost a second pass. A
    // null result also leaves here, for the caller to report.
    if (fitted == nullptr || (fitted->w >= width - 1 && fitted->h >= height - 1)) {
        return fitted;
    }
    const double fittedWidth = fitted->w;
    const double fittedHeight = fitted->h;
    // A square picture asked for at 200x50 is fitted to 50x50, so cover is max(4, 1) = 4 and the
    // second pass asks for 200x200. With maxSide at 150 the last two terms lower it to 3, giving
    // 150x150.
    const double cover = std::min({std::max(width / fittedWidth, height / fittedHeight),
                                   maxSide / fittedWidth, maxSide / fittedHeight});
    SDL_FreeSurface(fitted);
    // The first pass has read the stream, so it must be rewound before the second.
    SDL_RWseek(source, 0, RW_SEEK_SET);
    return IMG_LoadSizedSVG_RW(source, std::max(1, static_cast<int>(std::lround(fittedWidth * cover))),
                               std::max(1, static_cast<int>(std::lround(fittedHeight * cover))));
}

// The software renderer sets no limit; past this a sprite is a mistake in a layout, not a need.
constexpr int largestSide = 8192;

int MaxTextureSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return largestSide;
    }
    int side = largestSide;
    // The smaller limit serves both axes, so callers need to check against one number only.
    for (int limit : {info.max_texture_width, info.max_texture_height}) {
        if (limit > 0) {
            side = std::min(side, limit);
        }
    }
    return side;
}

} // namespace

SdlSpriteCache::SdlSpriteCache(std::weak_ptr<SDL_Renderer> renderer, std::string assetFolder)
    : _renderer(std::move(renderer)), _assetFolder(std::move(assetFolder)) {}

std::shared_ptr<SdlTexture> SdlSpriteCache::Load(const std::string& path, int pixelWidth, int pixelHeight) {
    // A path that failed once is not tried again at any size while this cache lives; ReleaseUnused
    // does not clear the set.
    if (_failedPaths.count(path) != 0) {
        return SdlTexture::Failed();
    }
    const bool svg = IsSvg(path);
    // Bitmaps have one size whatever is asked for.
    const Key key{path, svg ? std::max(pixelWidth, 0) : 0, svg ? std::max(pixelHeight, 0) : 0};
    // An entry whose texture has died falls through, and Remember later overwrites it under the
    // same key.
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
    _recentBytes = 0;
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
    const int maxSide = MaxTextureSide(renderer.get());
    // Both sides shrink by one factor to keep the proportions: 16384x4096 with a limit of 8192
    // becomes 8192x2048. Bitmaps come in as 0x0 and do not enter this branch.
    if (pixelWidth > maxSide || pixelHeight > maxSide) {
        const double shrink =
            std::min(static_cast<double>(maxSide) / pixelWidth, static_cast<double>(maxSide) / pixelHeight);
        if (_shrunkPaths.insert(path).second) {
            Log::Warning("Sprite '" + path + "' was asked for at " + std::to_string(pixelWidth) + "x" +
                         std::to_string(pixelHeight) + " pixels, more than the largest texture of " +
                         std::to_string(maxSide) + "; it is made smaller.");
        }
        pixelWidth = std::max(1, static_cast<int>(pixelWidth * shrink));
        pixelHeight = std::max(1, static_cast<int>(pixelHeight * shrink));
    }
    // The sized SVG loader leaves the stream open, so it is closed here, while IMG_Load_RW closes
    // it itself because of its second argument. An SVG with either side 0 takes that other path
    // and keeps its own size.
    if (IsSvg(path) && pixelWidth > 0 && pixelHeight > 0) {
        surface = RasterizeSvg(source, pixelWidth, pixelHeight, maxSide);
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
    _recentBytes += texture->byteSize();
    while (_recent.size() > 1 && (_recent.size() > recentCount || _recentBytes > recentBytes)) {
        _recentBytes -= _recent.front()->byteSize();
        _recent.pop_front();
    }
}

} // namespace Platform
