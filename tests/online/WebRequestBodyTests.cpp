/*
 * Pins down the exact text that bodies are written as, down to spaces and member order, because
 * the test web service compares bodies byte for byte. An empty array, for instance, keeps both
 * inner spaces.
 */
#include "online/WebRequestBody.h"

#include <gtest/gtest.h>

namespace {

using Value = WebRequestBody::Value;

TEST(WebRequestBodyTest, LayoutOfObjectsArraysAndScalars) {
    Value body = Value::object();
    body["hash"] = "ab";
    body["psid"] = "12";
    body["stats"] = Value::array({Value{{"sid", "3"}, {"value", 4}}, Value{{"sid", "5"}, {"value", "Yes"}}});
    body["empty"] = Value::array();
    body["state"] = Value{{"data", "x"}};
    EXPECT_EQ(WebRequestBody::Write(body),
              R"({"hash":"ab", "psid":"12", "stats":[ {"sid":"3", "value":4}, )"
              R"({"sid":"5", "value":"Yes"} ], "empty":[  ], "state":{"data":"x"}})");
}

TEST(WebRequestBodyTest, TextsAreEscapedSoTheBodyStaysJson) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", R"("plain")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"line\nfeed\r\ttab\b\f", R"("line\nfeed\r\ttab\b\f")"},
        {std::string("nul\x01", 4), R"("nul\u0001")"},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebRequestBody::Quote(c.text), c.written) << c.text;
        // Reading the text back shows that the escapes still mean the original, beyond matching
        // the table.
        EXPECT_EQ(Value::parse(c.written).get<std::string>(), c.text) << c.text;
    }
    // The byte 0xFF cannot occur in UTF-8, so U+FFFD (EF BF BD) takes its place.
    EXPECT_EQ(WebRequestBody::Quote("bad\xff"), "\"bad\xef\xbf\xbd\"");
}

} // namespace
