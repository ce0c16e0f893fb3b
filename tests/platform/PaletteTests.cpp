/*
 * Parses small palettes from text and checks that layout colours can be given by palette name or
 * as hex digits. The first test reads colours through LayoutFields with the parsed palette; the
 * second checks that a palette with a fault is refused as a whole, with an exact message.
 */
#include "platform/resource/LayoutFields.h"
#include "platform/resource/Palette.h"

#include <gtest/gtest.h>

using Platform::Color;
using Platform::LayoutFields;
using Platform::Palette;

namespace {

const char* const PALETTE =
    R"(<Palette><Color name="Navy" value="#1F3A5F"/><Color name="Dim" value="#00000080"/></Palette>)";

} // namespace

TEST(Palette, LayoutColoursMayBeNamedOrWrittenOut) {
    std::string error;
    const auto palette = Palette::Parse(PALETTE, "Palette.xml", error);
    ASSERT_TRUE(palette) << error;
    pugi::xml_document xml;
    // One attribute for each case: a palette name, a written colour, a palette name whose value
    // carries alpha, and a name the palette lacks.
    xml.load_string(R"(<Image color="Navy" hoverColor="#3D6FA8" tint="Dim" bad="Navyy"/>)");
    std::vector<std::string> errors;
    // The fields get a pointer to the palette, so palette must outlive them.
    const LayoutFields fields(
        xml.first_child(), "Views/Test.xml", "node 'Test'",
        [&](const std::string& m) { errors.push_back(m); }, &*palette);

    const Color navy = fields.ColorValue("color", {});
    EXPECT_NEAR(navy.r, 0x1F / 255.0f, 1e-6);
    EXPECT_NEAR(fields.ColorValue("hoverColor", {}).b, 0xA8 / 255.0f, 1e-6);
    // The last two digits of #00000080 are the alpha: 0x80 / 255, about 0.5.
    EXPECT_NEAR(fields.ColorValue("tint", {}).a, 0x80 / 255.0f, 1e-6);
    // An unknown name yields the fallback passed in, white here, and the one error of this test.
    EXPECT_EQ(fields.ColorValue("bad", {1, 1, 1, 1}).r, 1.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Layout Views/Test.xml: node 'Test' <Image> bad: expected #RRGGBB, #RRGGBBAA or a "
                         "palette colour, found 'Navyy'");
}

TEST(Palette, ABrokenPaletteNamesTheFileAndTheColour) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"<Palette><Color name=\"Navy\" value=\"navy\"/></Palette>",
         "Palette.xml: colour 'Navy' needs a name and a value #RRGGBB or #RRGGBBAA, found 'navy'"},
        {"<Palette><Color name=\"A\" value=\"#000000\"/><Color name=\"A\" value=\"#FFFFFF\"/></Palette>",
         "Palette.xml: colour 'A' is named twice"},
        {"<Colors/>", "Palette.xml: the root element is not <Palette>"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Palette::Parse(c.text, "Palette.xml", error));
        EXPECT_EQ(error, c.error);
    }
}
