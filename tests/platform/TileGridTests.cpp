/*
 * Checks that a JSON map becomes tile centres and sprite indices, and that a broken map is refused
 * with an exact message and leaves no tiles. The legend gives each sprite path a one-character
 * key, and a row is a start position with a string of those keys.
 */
#include "platform/ui/TileGrid.h"

#include <gtest/gtest.h>

using Platform::TileGrid;

TEST(TileGrid, RowsPlaceTheirTilesOneWidthApartAndSpacesLeaveGaps) {
    TileGrid grid;
    std::string error;
    ASSERT_TRUE(grid.Parse(R"({"tileSize": [128, 64], "legend": {"g": "grass.svg", "w": "water.svg"},
                               "rows": [{"x": -64, "y": -32, "tiles": "g w"}, {"x": 0, "y": 0, "tiles": "w"}]})",
                           "map/ground.json", error))
        << error;
    ASSERT_EQ(grid.tiles().size(), 3u);
    EXPECT_EQ(grid.sprites(), (std::vector<std::string>{"grass.svg", "water.svg"}));
    // The row's x is the centre of its first tile, and this tile stands two places on: -64 + 2 *
    // 128 = 192. The space between takes up a width but makes no tile, so the water tile is at
    // index 1.
    EXPECT_EQ(grid.tiles()[1].center.x, 192.0f);
    EXPECT_EQ(grid.tiles()[1].sprite, 1);
    EXPECT_EQ(grid.tiles()[2].center.y, 0.0f);
}

TEST(TileGrid, ABrokenGridNamesTheFileAndThePlace) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[", "g.json: not a JSON object"},
        {R"({"tileSize": [128, 9e999], "legend": {}, "rows": []})", "g.json: not a JSON object"},
        {R"({"tileSize": [128, 1e300], "legend": {}, "rows": []})",
         "g.json: tileSize must be [width, height] with positive numbers"},
        {R"({"tileSize": [128, -64], "legend": {}, "rows": []})",
         "g.json: tileSize must be [width, height] with positive numbers"},
        {R"({"tileSize": [1, 1], "legend": {"gg": "a.svg"}, "rows": []})",
         "g.json: legend 'gg' must be one character (not a space) naming a sprite path"},
        {R"({"tileSize": [1, 1], "legend": {"g": "a.svg"}, "rows": [{"x": 0, "y": 0, "tiles": "gx"}]})",
         "g.json: row 1, column 2: 'x' is not in the legend"},
        {R"({"tileSize": [1, 1], "legend": {"g": "a.svg"}, "rows": [{"x": 0, "tiles": "g"}]})",
         "g.json: row 1 needs numbers x and y and a string of tiles"},
        {R"({"tileSize": [1, 1], "legend": {"g": "a.svg"}, "rows": [{"x": 0, "y": -1e39, "tiles": "g"}]})",
         "g.json: row 1 needs numbers x and y and a string of tiles"},
    };
    for (const auto& c : cases) {
        TileGrid grid;
        std::string error;
        EXPECT_FALSE(grid.Parse(c.text, "g.json", error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(grid.tiles().empty());
    }
}

TEST(TileGrid, ValuesNestedDeeperThanTheJsonLimitAreNoGrid) {
    TileGrid grid;
    std::string error;
    // The brackets are balanced, so the text is well-formed JSON and only its depth can make the
    // parser turn it down.
    EXPECT_FALSE(grid.Parse(R"({"tileSize": [1, 1], "legend": {}, "rows": )" + std::string(100, '[') +
                                std::string(100, ']') + "}",
                            "g.json", error));
    EXPECT_EQ(error, "g.json: not a JSON object");
}
