#pragma once

#include "platform/scene/ComponentName.h"
#include "platform/ui/Graphic.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Texture;

// A large regular floor drawn by one component from a data file, instead of a node per tile:
// `{"tileSize": [w, h], "legend": {"g": "art/map/grass.svg"}, "rows": [{"x": .., "y": .., "tiles": "gg
// g"}]}`. Each row's tiles stand one tile width apart from the centre (x, y) of its first, drawn in file
// order around the node's centre; a space leaves a gap.
class TileGrid : public Graphic {
    FT_COMPONENT(TileGrid)

public:
    struct Tile {
        Vec2 center;
        int sprite = 0;
    };

    // Reads the grid; on failure `error` names the file and what is wrong, and the grid is empty.
    bool Parse(const std::string& text, const std::string& file, std::string& error);

    const std::vector<Tile>& tiles() const { return _tiles; }
    const std::vector<std::string>& sprites() const { return _sprites; }

    void Configure(const LayoutFields& fields) override;
    void Draw(const DrawContext& context) override;

protected:
    void Awake() override;

private:
    struct Picture {
        std::shared_ptr<Texture> texture;
        int width = 0;
        int height = 0;
    };

    std::string _file;
    Vec2 _tileSize;
    std::vector<std::string> _sprites;
    std::vector<Tile> _tiles;
    std::vector<Picture> _pictures;
};

} // namespace Platform
