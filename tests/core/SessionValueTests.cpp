/*
 * Checks the conversions between stored JSON values and the numbers, flags and texts of a session.
 * The read functions take quoted and bare values alike and fall back to a default when one doesn't
 * fit. The writer turns a document into text that must parse again.
 */
#include "core/SessionValue.h"
#include "core/SessionWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SessionValue, IntsAndFloatsThatDoNotParseReadAsZero) {
    struct Case {
        const char* stored;
        int asInt;
        float asFloat;
    };
    // The whole text has to be a number of the wanted kind: "12abc" gives 0, not 12, and "3.5"
    // read as an int gives 0, not 3. "99999999999" is too large for an int and gives 0, but is
    // fine as a float.
    const Case cases[] = {
        {R"("12")", 12, 12},
        {R"("-1")", -1, -1},
        {R"(" 7 ")", 7, 7},
        {R"("3.5")", 0, 3.5f},
        {R"("abc")", 0, 0},
        {R"("")", 0, 0},
        {R"(5)", 5, 5},
        {R"(2.25)", 0, 2.25f},
        {R"("12abc")", 0, 0},
        {R"({})", 0, 0},
        {R"(true)", 0, 0},
        {R"("1e3")", 0, 1000},
        {R"("99999999999")", 0, 99999999999.0f},
    };
    for (const Case& c : cases) {
        SessionJson object = SessionJson::parse(std::string(R"({"v":)") + c.stored + "}");
        EXPECT_EQ(SessionValue::ReadInt(object, "v"), c.asInt) << c.stored;
        EXPECT_FLOAT_EQ(SessionValue::ReadFloat(object, "v"), c.asFloat) << c.stored;
    }
}

TEST(SessionValue, BoolsReadTrueFalseInAnyCaseElseByEmptiness) {
    struct Case {
        const char* stored;
        bool value;
    };
    // Only the words true and false are recognised. Other text counts as true unless it is empty,
    // so even "0" reads as true.
    const Case cases[] = {{R"("true")", true},   {R"("TRUE")", true}, {R"("False")", false},
                          {R"("false")", false}, {R"("yes")", true},  {R"("0")", true},
                          {R"("")", false},      {R"(true)", true},   {R"(false)", false}};
    for (const Case& c : cases) {
        SessionJson object = SessionJson::parse(std::string(R"({"v":)") + c.stored + "}");
        EXPECT_EQ(SessionValue::ReadBool(object, "v"), c.value) << c.stored;
    }
}

TEST(SessionValue, AbsentKeysAreAddedForNumbersAndFlagsOnly) {
    SessionJson object = SessionJson::object();
    EXPECT_EQ(SessionValue::ReadInt(object, "i"), 0);
    EXPECT_FLOAT_EQ(SessionValue::ReadFloat(object, "f"), 0);
    EXPECT_FALSE(SessionValue::ReadBool(object, "b"));
    EXPECT_FALSE(SessionValue::ReadString(object, "s").has_value());
    // The missing string leaves no key behind, while the others are stored with their defaults.
    EXPECT_EQ(SessionWriter::Write(object), R"({"i":"0", "f":"0", "b":"false"})");
}

// Negative zero loses its sign, and beyond seven digits the value is rounded: 12345678 becomes
// 1.234568e+07, which is 12345680.
TEST(SessionValue, FloatsUseTheShortestTextOfAtMostSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {-0.0f, "0"},
                          {37.5f, "37.5"},
                          {-1, "-1"},
                          {0.1f, "0.1"},
                          {1.0f / 3, "0.3333333"},
                          {123456.7f, "123456.7"},
                          {59.98f, "59.98"},
                          {60, "60"},
                          {100, "100"},
                          {1000000, "1000000"},
                          {9999999.0f, "9999999"},
                          {1e-5f, "1e-05"},
                          {12345678, "1.234568e+07"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SessionValue::FormatFloat(c.value), c.text) << c.value;
    }
    // These values need few enough digits to come back exactly, so the comparison uses plain
    // equality.
    for (float value : {0.1f, 37.5f, 59.98f, 123.456f, -0.05f, 1e-5f}) {
        EXPECT_EQ(std::strtof(SessionValue::FormatFloat(value).c_str(), nullptr), value);
    }
}

TEST(SessionWriter, EscapesTextAndQuotesEveryScalar) {
    SessionJson document =
        SessionJson::parse(R"({"a":"q\"b\\n\n\u0001", "n":3, "t":true, "z":null, "e":[]})");
    // Null is the exception and stays bare. An empty list gets two blanks inside its brackets.
    EXPECT_EQ(SessionWriter::Write(document),
              R"({"a":"q\"b\\n\n\u0001", "n":"3", "t":"true", "z":null, "e":[  ]})");
}

TEST(SessionWriter, AByteThatIsNotUtf8StillWritesTextThatReadsBack) {
    SessionJson document = SessionJson::object();
    document["name"] = std::string("Ana\xff");
    const std::string text = SessionWriter::Write(document);
    EXPECT_EQ(SessionJson::parse(text)["name"], "Ana\xEF\xBF\xBD");
}

} // namespace
