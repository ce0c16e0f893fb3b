#pragma once

#include "platform/sdl/SdlTexture.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace Platform {

// Sprites by path and pixel size. SVG files are rasterized at the size asked for; bitmaps keep
// their own size. The cache holds textures weakly, so those nothing references are released, and
// keeps a short list of recent ones, within a memory budget, so a sprite drawn again soon is not
// rasterized again.
class SdlSpriteCache {
public:
    SdlSpriteCache(std::weak_ptr<SDL_Renderer> renderer, std::string assetFolder);

    std::shared_ptr<SdlTexture> Load(const std::string& path, int pixelWidth, int pixelHeight);

    // Lets go of the recent list; textures still referenced elsewhere stay.
    void ReleaseUnused();

private:
    using Key = std::tuple<std::string, int, int>;

    std::shared_ptr<SdlTexture> Rasterize(const std::string& path, int pixelWidth, int pixelHeight);
    void Remember(const Key& key, const std::shared_ptr<SdlTexture>& texture);

    std::weak_ptr<SDL_Renderer> _renderer;
    std::string _assetFolder;
    std::map<Key, std::weak_ptr<SdlTexture>> _textures;
    std::deque<std::shared_ptr<SdlTexture>> _recent;
    std::size_t _recentBytes = 0;
    std::set<std::string> _failedPaths;
    // Sprites asked for beyond the largest texture, warned about once each.
    std::set<std::string> _shrunkPaths;
    std::size_t _pruneAt = 256;
};

} // namespace Platform
