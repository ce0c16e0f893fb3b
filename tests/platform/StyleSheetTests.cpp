/*
 * Checks that a style sheet supplies named colours and text-style defaults to layout elements, and
 * that mistakes are reported in exact words. Fields parses the shared SHEET and one XML element,
 * and Read joins them in a LayoutFields that reports problems into errors. The last test hands
 * broken sheets straight to StyleSheet::Parse.
 */
#include "platform/resource/LayoutFields.h"
#include "platform/resource/StyleSheet.h"

#include <gtest/gtest.h>

using Platform::Color;
using Platform::LayoutFields;
using Platform::StyleSheet;

namespace {

const char* const SHEET = R"(<Style>
  <Color name="Navy" value="#1F3A5F"/><Color name="Dim" value="#00000080"/>
  <TextStyle name="Label" font="Lato-Bold" fontSize="30" color="Navy"/>
</Style>)";

// Must stay in place and outlive what Read returns: the error callback captures this, and the XML
// node is only a handle into xml.
struct Fields {
    explicit Fields(const char* element) {
        std::string error;
        sheet = StyleSheet::Parse(SHEET, "Style.xml", error);
        EXPECT_TRUE(sheet) << error;
        xml.load_string(element);
    }
    LayoutFields Read() {
        return LayoutFields(
            xml.first_child(), "Views/Test.xml", "node 'Test'",
            [this](const std::string& m) { errors.push_back(m); }, &*sheet);
    }
    std::optional<StyleSheet> sheet;
    pugi::xml_document xml;
    std::vector<std::string> errors;
};

} // namespace

TEST(StyleSheet, LayoutColoursMayBeNamedOrWrittenOut) {
    Fields f(R"(<Image color="Navy" hoverColor="#3D6FA8" tint="Dim" bad="Navyy"/>)");
    const LayoutFields fields = f.Read();
    // Navy's red pair 1F is 31, giving 31/255 or about 0.122. Dim's fourth pair 80 is its alpha,
    // 128/255 or about 0.502.
    EXPECT_NEAR(fields.ColorValue("color", {}).r, 0x1F / 255.0f, 1e-6);
    EXPECT_NEAR(fields.ColorValue("hoverColor", {}).b, 0xA8 / 255.0f, 1e-6);
    EXPECT_NEAR(fields.ColorValue("tint", {}).a, 0x80 / 255.0f, 1e-6);
    // An unknown name yields the caller's default and adds an error, so one bad colour does not
    // stop the other fields from being read.
    EXPECT_EQ(fields.ColorValue("bad", {1, 1, 1, 1}).r, 1.0f);
    EXPECT_EQ(f.errors,
              (std::vector<std::string>{"Layout Views/Test.xml: node 'Test' <Image> bad: expected #RRGGBB, "
                                        "#RRGGBBAA or a palette colour, found 'Navyy'"}));
}

TEST(StyleSheet, ATextStyleGivesDefaultsThatTheElementMayOverride) {
    Fields f(R"(<Text style="Label" fontSize="36" text="OK"/>)");
    const LayoutFields fields = f.Read();
    EXPECT_EQ(fields.String("font", ""), "Lato-Bold");
    // The element's own 36 wins over the 30 of the style, while font and color, which the element
    // leaves out, come from the style.
    EXPECT_EQ(fields.Float("fontSize", 0), 36.0f);
    EXPECT_NEAR(fields.ColorValue("color", {}).g, 0x3A / 255.0f, 1e-6);
    EXPECT_EQ(fields.String("text", ""), "OK");
    // No attribute is left over, not even style, which the test never asks for by name.
    EXPECT_TRUE(fields.Unread({}).empty());
    EXPECT_TRUE(f.errors.empty());

    Fields unknown(R"(<Text style="Headline"/>)");
    // The missing style is reported when the LayoutFields is made, before a field is asked for.
    unknown.Read();
    EXPECT_EQ(unknown.errors,
              (std::vector<std::string>{"Layout Views/Test.xml: node 'Test' <Text> style: no text "
                                        "style 'Headline' in the style sheet"}));
}

TEST(StyleSheet, ABrokenSheetNamesTheFileAndTheEntry) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"<Style><Color name=\"Navy\" value=\"navy\"/></Style>",
         "Style.xml: colour 'Navy' needs a name and a value #RRGGBB or #RRGGBBAA, found 'navy'"},
        {"<Style><Color name=\"A\" value=\"#000000\"/><Color name=\"A\" value=\"#FFFFFF\"/></Style>",
         "Style.xml: colour 'A' is named twice"},
        {"<Style><TextStyle font=\"Lato-Bold\"/></Style>",
         "Style.xml: text style '' needs a name of its own"},
        {"<Style><Font name=\"A\"/></Style>",
         "Style.xml: unknown element <Font> (expected <Color> or <TextStyle>)"},
        {"<Colors/>", "Style.xml: the root element is not <Style>"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(StyleSheet::Parse(c.text, "Style.xml", error));
        EXPECT_EQ(error, c.error);
    }
}
