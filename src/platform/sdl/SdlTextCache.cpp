/*
 * Turns lines of text into white textures and keeps them, along with the fonts they were drawn
 * with, in two lists ordered by last use. Line answers from its list or, on a miss, gets a font
 * from Font, renders the text, uploads it and trims the oldest lines. Each list has an index of
 * iterators into it, so an entry must enter and leave both together.
 */
#include "platform/sdl/SdlTextCache.h"

#include "platform/service/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr std::size_t maxFonts = 48;
// A busy screen draws about 50 lines (600 KB at 1920x1080); a term's texts would fill thousands.
constexpr std::size_t maxLines = 256;
constexpr std::size_t maxLineBytes = 8 * 1024 * 1024;

} // namespace

// Sizes that round alike, such as 15.6 and 16.2, share one font and its lines; the result is at
// least 1.
int SdlTextCache::PointSize(float pixelSize) {
    return std::max(1, WholePixels(std::round(pixelSize)));
}

SdlTextCache::SdlTextCache(std::weak_ptr<SDL_Renderer> renderer, std::string assetFolder)
    : _renderer(std::move(renderer)), _assetFolder(std::move(assetFolder)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Fonts are unavailable: ") + TTF_GetError());
    }
}

SdlTextCache::~SdlTextCache() {
    _lines.clear();
    // Fonts must be closed while SDL_ttf is still running, so before TTF_Quit.
    for (FontEntry& entry : _fonts) {
        TTF_CloseFont(entry.font);
    }
    _fonts.clear();
    if (TTF_WasInit() > 0) {
        TTF_Quit();
    }
}

TTF_Font* SdlTextCache::Font(const FontRequest& request) {
    // A file that failed once is not tried again at any size, so its error is logged once.
    if (TTF_WasInit() <= 0 || _failedFonts.count(request.file) != 0) {
        return nullptr;
    }
    const FontKey key{request.file, PointSize(request.pixelSize)};
    if (auto it = _fontIndex.find(key); it != _fontIndex.end()) {
        // Splicing moves the node without copying it, so the iterator in the index stays valid.
        _fonts.splice(_fonts.begin(), _fonts, it->second);
        return it->second->font;
    }
    const std::string file = _assetFolder + "/" + request.file;
    TTF_Font* font = TTF_OpenFont(file.c_str(), key.second);
    if (font == nullptr) {
        Log::Error("Font '" + request.file + "' could not be opened: " + TTF_GetError());
        _failedFonts.insert(request.file);
        return nullptr;
    }
    _fonts.push_front({key, font});
    _fontIndex[key] = _fonts.begin();
    // The cache owns the fonts: a returned pointer lasts only until a later call pushes its font
    // out.
    if (_fonts.size() > maxFonts) {
        TTF_CloseFont(_fonts.back().font);
        _fontIndex.erase(_fonts.back().key);
        _fonts.pop_back();
    }
    return font;
}

std::shared_ptr<SdlTexture> SdlTextCache::Line(const std::string& utf8, const FontRequest& request) {
    if (utf8.empty()) {
        return nullptr;
    }
    const LineKey key{request.file, PointSize(request.pixelSize), utf8};
    if (auto it = _lineIndex.find(key); it != _lineIndex.end()) {
        _lines.splice(_lines.begin(), _lines, it->second);
        return it->second->texture;
    }
    TTF_Font* font = Font(request);
    const auto renderer = _renderer.lock();
    if (font == nullptr || !renderer) {
        return nullptr;
    }
    // White takes on any colour multiplied in when drawn, so the key needs no colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        Log::Error("Text could not be drawn with font '" + request.file + "': " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer.get(), surface);
    SDL_FreeSurface(surface);
    if (handle == nullptr) {
        Log::Error(std::string("Text could not be made a texture: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<SdlTexture>(renderer, handle);
    _lines.push_front({key, texture});
    _lineIndex[key] = _lines.begin();
    _lineBytes += texture->byteSize();
    TrimLines();
    return texture;
}

void SdlTextCache::ReleaseUnused() {
    _lineIndex.clear();
    _lines.clear();
    _lineBytes = 0;
}

void SdlTextCache::TrimLines() {
    // The newest line stays even when it alone exceeds the byte limit. Textures dropped here live
    // on while a caller holds them.
    while (_lines.size() > 1 && (_lines.size() > maxLines || _lineBytes > maxLineBytes)) {
        _lineBytes -= _lines.back().texture->byteSize();
        _lineIndex.erase(_lines.back().key);
        _lines.pop_back();
    }
}

} // namespace Platform
