/*
 * Draws a floor of equal tiles described by a JSON file. Awake loads the file and Parse turns it
 * into tiles, each holding a centre and an index into the list of sprite paths. Draw uses the same
 * index for a parallel list of cached textures, fetched at the pixel size the tiles have on the
 * output. Awake must therefore size that list after a successful Parse and before the first Draw.
 */
#include "platform/ui/TileGrid.h"

#include "platform/render/Renderer.h"
#include "platform/resource/LayoutFields.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/JsonText.h"
#include "platform/service/NumberText.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace Platform {

namespace {

// A number of a data file, within the bounds of NumberText.
bool IsFinite(const nlohmann::json& value) {
    // The type is tested first because reading a string as a double would throw.
    return value.is_number() && NumberText::Limit(value.get<double>()).has_value();
}

} // namespace

// The old tiles and sprites go first, so a second call replaces the grid and an early return
// leaves no tiles. A failure later on, among the rows, has to clear the tiles already added.
bool TileGrid::Parse(const std::string& text, const std::string& file, std::string& error) {
    _tiles.clear();
    _sprites.clear();
    std::string problem;
    // Text that does not parse becomes a JSON null, so it fails the same object test as a file
    // holding, say, an array.
    const nlohmann::json root = JsonText::Parse<nlohmann::json>(text, problem).value_or(nullptr);
    if (!root.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    const auto size = root.find("tileSize");
    // The order of the tests matters: the elements are read only once the value is known to be an
    // array of two, and compared with zero only once they are known to be numbers.
    if (size == root.end() || !size->is_array() || size->size() != 2 || !IsFinite((*size)[0]) ||
        !IsFinite((*size)[1]) || (*size)[0].get<double>() <= 0 || (*size)[1].get<double>() <= 0) {
        error = file + ": tileSize must be [width, height] with positive numbers";
        return false;
    }
    _tileSize = {(*size)[0].get<float>(), (*size)[1].get<float>()};

    std::map<char, int> legend;
    const auto entries = root.find("legend");
    if (entries == root.end() || !entries->is_object()) {
        error = file + ": legend must be an object of one-character keys and sprite paths";
        return false;
    }
    for (const auto& [key, sprite] : entries->items()) {
        // The size is counted in bytes, since rows are read byte by byte. A letter that takes two
        // bytes in UTF-8 is refused. The space is kept for gaps.
        if (key.size() != 1 || key == " " || !sprite.is_string()) {
            error = file + ": legend '" + key + "' must be one character (not a space) naming a sprite path";
            return false;
        }
        // The index is taken before the path is appended, so it points at that path.
        // nlohmann::json keeps keys sorted, so keys "w" and "g" get g = 0 and w = 1 whatever their
        // order in the file.
        legend[key[0]] = static_cast<int>(_sprites.size());
        _sprites.push_back(sprite.get<std::string>());
    }

    const auto rows = root.find("rows");
    if (rows == root.end() || !rows->is_array()) {
        error = file + ": rows must be an array";
        return false;
    }
    for (std::size_t r = 0; r < rows->size(); ++r) {
        const nlohmann::json& row = (*rows)[r];
        const std::string where = file + ": row " + std::to_string(r + 1);
        if (!row.is_object() || !row.contains("x") || !row.contains("y") || !IsFinite(row["x"]) ||
            !IsFinite(row["y"]) || !row.contains("tiles") || !row["tiles"].is_string()) {
            error = where + " needs numbers x and y and a string of tiles";
            _tiles.clear();
            return false;
        }
        const Vec2 first{row["x"].get<float>(), row["y"].get<float>()};
        const std::string cells = row["tiles"].get<std::string>();
        // Gaps are skipped but still counted in c, so the tiles after them keep their column.
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c] == ' ') {
                continue;
            }
            const auto it = legend.find(cells[c]);
            if (it == legend.end()) {
                error = where + ", column " + std::to_string(c + 1) + ": '" + std::string(1, cells[c]) +
                        "' is not in the legend";
                _tiles.clear();
                return false;
            }
            // With tiles 64 wide and a row at x = -100, "g g" gives centres at -100 and -100 + 2 *
            // 64 = 28.
            _tiles.push_back({{first.x + static_cast<float>(c) * _tileSize.x, first.y}, it->second});
        }
    }
    return true;
}

void TileGrid::Configure(const LayoutFields& fields) {
    Graphic::Configure(fields);
    _file = fields.String("file", _file);
}

void TileGrid::Awake() {
    if (_file.empty()) {
        // A grid without a file is left empty and reports no error.
        return;
    }
    std::string error;
    const auto text = engine().resources().Text(_file);
    if (text == nullptr) {
        error = _file + ": cannot be read";
    } else if (Parse(*text, _file, error)) {
        // One empty slot per sprite path, because Draw indexes this list with the tile's sprite
        // number.
        _pictures.assign(_sprites.size(), {});
        return;
    }
    node().scene().ReportLayoutError("Layout " + node().layoutFile() + ": tile grid " + error);
}

void TileGrid::Draw(const DrawContext& context) {
    const Color color = DrawColor(context.alpha);
    if (color.a <= 0 || _tiles.empty()) {
        return;
    }
    // The size is in output pixels, so a change of pixelScale changes it and makes the slots below
    // fetch again.
    const int w = Image::SpritePixels(_tileSize.x * context.pixelScale);
    const int h = Image::SpritePixels(_tileSize.y * context.pixelScale);
    const Vec2 center{context.rect.x + context.rect.width / 2, context.rect.y + context.rect.height / 2};
    for (const Tile& tile : _tiles) {
        Picture& picture = _pictures[static_cast<std::size_t>(tile.sprite)];
        // Tiles that share a sprite share its slot, so the fetch happens once per sprite and size,
        // not once per tile. A slot left without a texture is tried again on the next tile or
        // draw.
        if (!picture.texture || picture.width != w || picture.height != h) {
            picture.texture = context.resources.Sprite(_sprites[static_cast<std::size_t>(tile.sprite)], w, h,
                                                       node().layoutFile());
            picture.width = w;
            picture.height = h;
        }
        // A texture that is not ready stays in its slot, and a later draw shows it once it is.
        if (!picture.texture || !picture.texture->ready()) {
            continue;
        }
        // Composed as a node per tile would be, so the floor lands on the same pixels.
        const Transform2D at =
            context.transform *
            Transform2D::Translation({center.x + tile.center.x, center.y + tile.center.y}) *
            Transform2D::Translation({-_tileSize.x / 2, -_tileSize.y / 2});
        context.renderer.DrawTexture(*picture.texture, at, _tileSize, color);
    }
}

} // namespace Platform
