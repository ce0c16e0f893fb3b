/*
 * Reads asset files on demand and keeps the results by path. Texts and parsed layouts are held by
 * shared pointers until ReleaseUnused finds no other holder, while sprites are held weakly and
 * vanish with their last user. LoadAsync only queues paths; Step then loads a few per call through
 * the same Text and Layout methods, so later requests for them are answered from the cache. Failed
 * texts and layouts are not cached, so asking again tries the file again.
 */
#include "platform/resource/Resources.h"

#include "platform/render/Renderer.h"
#include "platform/resource/XmlDepth.h"
#include "platform/service/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Platform {

namespace {

// The 1-based line of a byte offset into the text.
long LineAt(const std::string& text, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(std::min(end, text.size())), '\n');
}

} // namespace

Resources::Resources(std::string root, Renderer* renderer) : _root(std::move(root)), _renderer(renderer) {}

// An absolute path, or any path while the root is empty, is used as it is; otherwise root "assets"
// and "Style.xml" give "assets/Style.xml".
std::string Resources::FullPath(const std::string& path) const {
    if (_root.empty() || (!path.empty() && path[0] == '/')) {
        return path;
    }
    return _root + "/" + path;
}

// Tries to open the file and logs nothing, so callers can probe for optional files.
bool Resources::Exists(const std::string& path) const {
    std::ifstream in(FullPath(path), std::ios::binary);
    return in.good();
}

std::string Resources::LayoutFile(const std::string& path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot counts only after the last slash: "Views/HudView" gains ".xml", "Views/HudView.xml"
    // stays, and a dot in a folder name is not taken for an extension.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path : path + ".xml";
}

std::shared_ptr<const std::string> Resources::Text(const std::string& path) {
    if (auto it = _texts.find(path); it != _texts.end()) {
        return it->second;
    }
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in) {
        Log::Error("Resources: cannot read " + path);
        return nullptr;
    }
    std::ostringstream content;
    // An empty file gives an empty string, not null; null is kept for files that cannot be opened.
    content << in.rdbuf();
    auto text = std::make_shared<const std::string>(content.str());
    _texts[path] = text;
    return text;
}

std::shared_ptr<const LayoutAsset> Resources::Layout(const std::string& path) {
    // The completed name is the cache key, so "Views/HudView" and "Views/HudView.xml" share one
    // document.
    const std::string file = LayoutFile(path);
    if (auto it = _layouts.find(file); it != _layouts.end()) {
        return it->second;
    }
    std::ifstream in(FullPath(file), std::ios::binary);
    if (!in) {
        Log::Error("Resources: no layout at " + file);
        return nullptr;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::shared_ptr<const LayoutAsset> shared = ParseLayout(file, content.str());
    if (!shared) {
        return nullptr;
    }
    _layouts[file] = shared;
    return shared;
}

// Touches no cache. The document keeps its own copy of the text, so the caller's string may go
// away afterwards.
std::shared_ptr<const LayoutAsset> Resources::ParseLayout(const std::string& file, const std::string& text) {
    auto asset = std::make_shared<LayoutAsset>();
    asset->path = file;
    const pugi::xml_parse_result parsed = asset->document.load_buffer(text.data(), text.size());
    if (!parsed) {
        Log::Error("Layout " + file + ": line " + std::to_string(LineAt(text, parsed.offset)) + ": " +
                   parsed.description());
        return nullptr;
    }
    // Checked before the document is handed out, because LayoutLoader walks it recursively.
    if (const pugi::xml_node deep = XmlDepth::FirstTooDeep(asset->document)) {
        Log::Error("Layout " + file + ": line " + std::to_string(LineAt(text, deep.offset_debug())) + ": " +
                   XmlDepth::Problem());
        return nullptr;
    }
    if (!asset->root()) {
        Log::Error("Layout " + file + ": the root element must be <Node>");
        return nullptr;
    }
    return asset;
}

std::shared_ptr<Texture> Resources::Sprite(const std::string& path, int pixelWidth, int pixelHeight,
                                           const std::string& context) {
    if (_renderer == nullptr) {
        return nullptr;
    }
    // The pixel size is part of the key: one file at 32 by 32 and at 64 by 64 makes two textures.
    const auto key = std::make_tuple(path, pixelWidth, pixelHeight);
    if (auto it = _sprites.find(key); it != _sprites.end()) {
        if (auto texture = it->second.lock()) {
            return texture;
        }
    }
    auto texture = _renderer->LoadSprite(path, pixelWidth, pixelHeight);
    // Inserting the path makes the error appear once per path, whatever the size or the context of
    // later requests.
    if ((!texture || texture->failed()) && _reportedSprites.insert(path).second) {
        Log::Error("Resources: missing sprite " + path +
                   (context.empty() ? "" : " (used by " + context + ")"));
    }
    // Expired entries are swept only when the map reaches a threshold, which is then set to twice
    // the survivors but at least 256: 200 left give 400, 50 left give 256. This spares a full scan
    // on every load.
    if (_sprites.size() >= _pruneSpritesAt) {
        std::erase_if(_sprites, [](const auto& entry) { return entry.second.expired(); });
        _pruneSpritesAt = std::max<std::size_t>(256, 2 * _sprites.size());
    }
    _sprites[key] = texture;
    return texture;
}

std::string Resources::FontFile(const std::string& name, const std::string& context) {
    if (auto it = _fonts.find(name); it != _fonts.end()) {
        return it->second;
    }
    std::string file;
    for (const char* extension : {".ttf", ".otf"}) {
        const std::string candidate = "Fonts/" + name + extension;
        if (Exists(candidate)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        Log::Error("Resources: unknown font " + name + (context.empty() ? "" : " (used by " + context + ")"));
        // The default font returns its path even when the file is absent, which ends the
        // recursion; any other name recurses once into it.
        file = name == DEFAULT_FONT ? "Fonts/" + std::string(DEFAULT_FONT) + ".ttf"
                                    : FontFile(DEFAULT_FONT, context);
    }
    // The fallback is stored under the unknown name too, so its error is logged once.
    _fonts[name] = file;
    return file;
}

// Nothing is read until Step runs. The caller and the queue share the request, so the caller can
// watch its progress.
std::shared_ptr<LoadRequest> Resources::LoadAsync(std::vector<std::string> paths) {
    auto request = std::make_shared<LoadRequest>(std::move(paths));
    _pending.push_back(request);
    return request;
}

bool Resources::IsLoaded(const std::string& path) const {
    return _texts.count(path) != 0 || _layouts.count(LayoutFile(path)) != 0;
}

bool Resources::LoadOne(const std::string& path) {
    // A match at position 0 means the path starts with that folder; everything else is loaded as
    // plain text.
    if (path.rfind("Views/", 0) == 0 || path.rfind("Prefabs/", 0) == 0) {
        return Layout(path) != nullptr;
    }
    return Text(path) != nullptr;
}

void Resources::Step() {
    // One budget serves all requests, oldest first: with 4, a request of three paths takes three
    // and the next one gets a single path this frame.
    int budget = _itemsPerFrame;
    for (auto& request : _pending) {
        while (budget > 0 && !request->done()) {
            const std::string& path = request->_paths[request->_next];
            if (!LoadOne(path)) {
                request->_failed.push_back(path);
            }
            // Failed paths advance the count as well, so a request with missing files still
            // finishes and its progress reaches 1.
            ++request->_next;
            --budget;
        }
    }
    std::erase_if(_pending, [](const auto& r) { return r->done(); });
}

void Resources::ReleaseUnused() {
    // A use count of 1 means the cache is the only holder. Code that keeps a reference into a text
    // or layout must hold its shared pointer, or this frees it.
    std::erase_if(_texts, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(_layouts, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(_sprites, [](const auto& entry) { return entry.second.expired(); });
}

} // namespace Platform
