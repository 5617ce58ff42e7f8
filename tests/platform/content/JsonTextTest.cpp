/*
 * Checks the JSON reader and compact writer without an engine or files. Text is parsed, written on
 * one line and parsed again to show that nothing is lost, and malformed input has to come back as
 * an error with the right message and position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/content/JsonText.h"

namespace tf::testing {
namespace {

TEST(JsonTextTest, CompactTextIsOneLineThatParsesBackToTheSameValue) {
    // In this raw string \" and \n are JSON escapes, while the line break after the comma is mere
    // whitespace that the compact form drops.
    const char* const text = R"({"name": "Ground", "size": [2.5, -1], "tags": [],
        "nested": {"ok": true, "none": null, "text": "a \"quoted\"\nline"}})";
    const auto parsed = JsonText::Parse(text, "ground.json");
    ASSERT_TRUE(parsed.Ok());

    const std::string compact = JsonText::WriteCompact(parsed.Value());

    EXPECT_EQ(compact, R"({"name":"Ground","size":[2.5,-1],"tags":[],)"
                       R"("nested":{"ok":true,"none":null,"text":"a \"quoted\"\nline"}})");
    const auto again = JsonText::Parse(compact, "again");
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(again.Value() == parsed.Value());
}

// JSON can't express infinity or NaN. Each becomes null, so the array keeps its length, but
// reading the text back doesn't restore the number.
TEST(JsonTextTest, CompactTextWritesNumbersThatAreNotFiniteAsNull) {
    ContentValue values =
        ContentValue::MakeArray({ContentValue::Number(std::numeric_limits<double>::infinity()),
                                 ContentValue::Number(std::nan("")), ContentValue::Number(0.1)});

    EXPECT_EQ(JsonText::WriteCompact(values), "[null,null,0.1]");
}

TEST(JsonTextTest, NestingTooDeepIsRefusedAtItsPlaceBeforeParsing) {
    struct Case {
        std::string text;
        int line;
        int column;
    };
    const std::string deep(100000, '[');
    const std::string shut(100000, ']');
    const std::string limit(JsonText::MaxDepth, '[');
    // Each column points at the bracket that goes one level too far. In the first case the
    // brackets start in column 6 inside an object, so the 128th is refused, in column 133. The
    // last has no outer object, so it is the 129th, and the depth is reported although the
    // brackets are never closed.
    const Case cases[] = {
        // A sibling after the deep member once made the parser copy the whole depth.
        {R"({"x":)" + deep + shut + R"(,"y":1})", 1, 6 + JsonText::MaxDepth - 1},
        {"{\n \"a\": " + std::string(200, '{') + "}", 2, 7 + JsonText::MaxDepth - 1},
        {deep, 1, JsonText::MaxDepth + 1},
    };
    for (const Case& c : cases) {
        // Shortened because some of these texts are 200,000 characters long.
        SCOPED_TRACE(c.text.substr(0, 20));
        const auto parsed = JsonText::Parse(c.text, "deep.json");
        ASSERT_FALSE(parsed.Ok());
        const ContentError& error = parsed.Errors()[0];
        EXPECT_EQ(error.file, "deep.json");
        EXPECT_EQ(error.message, "malformed JSON: values nest more than 128 deep");
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
    }
    // Up to the limit everything parses, brackets inside strings count for nothing.
    EXPECT_TRUE(JsonText::Parse(limit + std::string(JsonText::MaxDepth, ']'), "x").Ok());
    // The escaped quote doesn't end the string, so the brackets after it are still text and the
    // real depth is one.
    EXPECT_TRUE(JsonText::Parse(R"({"s": ")" + deep + R"(\"[{"})", "x").Ok());
}

// A double ends near 1.8e308, so 1e999 is refused with an error that quotes it, not read as
// infinity.
TEST(JsonTextTest, ANumberBeyondTheDoubleRangeIsMalformed) {
    const auto parsed = JsonText::Parse(R"({"currentLevel":1e999})", "record");
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Errors()[0].message.rfind("malformed JSON: ", 0), 0u);
    EXPECT_NE(parsed.Errors()[0].message.find("1e999"), std::string::npos);
}

}  // namespace
}  // namespace tf::testing
