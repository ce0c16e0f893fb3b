#pragma once

#include "platform/resource/LayoutAsset.h"
#include "platform/resource/LoadRequest.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Platform {

class Renderer;
class Texture;

// Files of the asset folder by path, cached until released while nothing else holds them.
// Layouts live under Views/ and Prefabs/ and are named without the extension ("Views/HudView").
class Resources {
public:
    Resources(std::string root, Renderer* renderer);

    const std::string& root() const { return _root; }
    void SetRoot(std::string root) { _root = std::move(root); }
    void SetRenderer(Renderer* renderer) { _renderer = renderer; }

    std::string FullPath(const std::string& path) const;
    bool Exists(const std::string& path) const;

    // The text of a file, or null (with an error in the log) when it cannot be read.
    std::shared_ptr<const std::string> Text(const std::string& path);
    // A parsed layout, or null (with an error naming the file) when missing or malformed.
    std::shared_ptr<const LayoutAsset> Layout(const std::string& path);
    // The text of layout file `file` parsed, or null (with an error naming the file) when malformed.
    static std::shared_ptr<const LayoutAsset> ParseLayout(const std::string& file, const std::string& text);
    // A sprite rasterized at a pixel size; `context` names who asked, for the missing-file error.
    // The caller holds it: a sprite nothing holds any more is let go.
    std::shared_ptr<Texture> Sprite(const std::string& path, int pixelWidth, int pixelHeight,
                                    const std::string& context);
    // The file of a font name under Fonts/ (.ttf, then .otf); an unknown name falls back to the
    // interface font with an error.
    std::string FontFile(const std::string& name, const std::string& context);

    // Loads layouts and text files over the next frames, a few per frame.
    std::shared_ptr<LoadRequest> LoadAsync(std::vector<std::string> paths);
    bool IsLoaded(const std::string& path) const;
    // Advances background loads; the engine calls it once per frame.
    void Step();
    void setItemsPerFrame(int count) { _itemsPerFrame = count > 0 ? count : 1; }

    // Drops cached resources that nothing else holds.
    void ReleaseUnused();
    std::size_t cachedCount() const { return _texts.size() + _layouts.size() + _sprites.size(); }

    static constexpr const char* DEFAULT_FONT = "Lato-Regular";

private:
    static std::string LayoutFile(const std::string& path);
    bool LoadOne(const std::string& path);

    std::string _root;
    Renderer* _renderer;
    std::map<std::string, std::shared_ptr<const std::string>> _texts;
    std::map<std::string, std::shared_ptr<const LayoutAsset>> _layouts;
    // Held weakly: a sprite lives while something draws it (and the renderer's own recent list).
    std::map<std::tuple<std::string, int, int>, std::weak_ptr<Texture>> _sprites;
    std::size_t _pruneSpritesAt = 256;
    std::map<std::string, std::string> _fonts;
    std::set<std::string> _reportedSprites;
    std::vector<std::shared_ptr<LoadRequest>> _pending;
    int _itemsPerFrame = 4;
};

} // namespace Platform
