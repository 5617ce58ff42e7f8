/*
 * Feeds JSON nested 100000 levels deep to the replay and dig request parsers, which must return an
 * error naming the source, line and column instead of recursing until the stack runs out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/DigRequest.h"
#include "app/Replay.h"

namespace tf::testing {
namespace {

using ::testing::HasSubstr;

// A member nested far too deep, followed by a sibling: once enough to overflow the stack.
std::string DeepThenSibling(const std::string& key, const std::string& sibling) {
    const int depth = 100000;
    return "{\"" + key + "\": " + std::string(depth, '[') + std::string(depth, ']') + ", " +
           sibling + "}";
}

TEST(DeepJsonTest, ReplaysAndDigRequestsRefuseDeepNestingNamingThePlace) {
    const auto replay = Replay::Parse(DeepThenSibling("x", R"("events": [])"), "deep.json");
    EXPECT_FALSE(replay);
    // The text before the brackets is six characters long, so column 134 is the 128th bracket;
    // "ops" is two characters longer than "x", hence 136 below.
    EXPECT_THAT(replay.Message(), HasSubstr("deep.json:1:134"));
    EXPECT_THAT(replay.Message(), HasSubstr("nest more than"));

    const auto request = DigRequest::Parse(DeepThenSibling("ops", R"("ground": {})"), "in.json");
    EXPECT_FALSE(request);
    EXPECT_THAT(request.Message(), HasSubstr("in.json:1:136"));
    EXPECT_THAT(request.Message(), HasSubstr("nest more than"));
}

}  // namespace
}  // namespace tf::testing
