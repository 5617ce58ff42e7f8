#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/content/JsonText.h"

namespace tf::testing {
namespace {

TEST(JsonTextTest, CompactTextIsOneLineThatParsesBackToTheSameValue) {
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

TEST(JsonTextTest, CompactTextWritesNumbersThatAreNotFiniteAsNull) {
    ContentValue values =
        ContentValue::MakeArray({ContentValue::Number(std::numeric_limits<double>::infinity()),
                                 ContentValue::Number(std::nan("")), ContentValue::Number(0.1)});

    EXPECT_EQ(JsonText::WriteCompact(values), "[null,null,0.1]");
}

}  // namespace
}  // namespace tf::testing
