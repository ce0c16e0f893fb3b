#pragma once

#include "platform/render/Renderer.h"
#include "platform/sdl/SdlTexture.h"

#include <SDL_ttf.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace Platform {

// Fonts by file and size, and rendered lines of text. Lines are rendered white once and tinted when
// drawn, so one entry serves every colour. Both caches drop their least recently used entries.
class SdlTextCache {
public:
    SdlTextCache(std::weak_ptr<SDL_Renderer> renderer, std::string assetFolder);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // None when the font file is missing or broken (logged once per file).
    TTF_Font* Font(const FontRequest& request);
    // None for an empty line or a font that cannot be used.
    std::shared_ptr<SdlTexture> Line(const std::string& utf8, const FontRequest& request);

    void ReleaseUnused();

    // The whole pixel size a font is opened at.
    static int PointSize(float pixelSize);

private:
    using FontKey = std::pair<std::string, int>;
    using LineKey = std::tuple<std::string, int, std::string>;
    struct FontEntry {
        FontKey key;
        TTF_Font* font;
    };
    struct LineEntry {
        LineKey key;
        std::shared_ptr<SdlTexture> texture;
    };

    void TrimLines();

    std::weak_ptr<SDL_Renderer> _renderer;
    std::string _assetFolder;
    std::list<FontEntry> _fonts;
    std::map<FontKey, std::list<FontEntry>::iterator> _fontIndex;
    std::set<std::string> _failedFonts;
    std::list<LineEntry> _lines;
    std::map<LineKey, std::list<LineEntry>::iterator> _lineIndex;
    std::size_t _lineBytes = 0;
};

} // namespace Platform
