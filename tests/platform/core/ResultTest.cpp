/*
 * Pins down the contract of Result: it holds either a value or at least one Problem. The tests
 * build both kinds, with and without a value type, and check what the accessors then give.
 */
#include "platform/core/Result.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tf {
namespace {

TEST(ResultTest, AValueIsOkAndHandsItBack) {
    Result<std::string> made(std::string("crate"));
    ASSERT_TRUE(made.Ok());
    EXPECT_TRUE(static_cast<bool>(made));
    EXPECT_EQ(made.Value(), "crate");
    EXPECT_EQ(made->size(), 5u);
    EXPECT_TRUE(made.Errors().empty());
    EXPECT_EQ(made.Message(), "");
}

TEST(ResultTest, AFailureKeepsItsProblemsInOrder) {
    const Result<int> failed(std::vector<Problem>{
        {.file = "levels/a.json", .objectPath = "Level/Body", .message = "no such field"},
        {.message = "replays/x.txt: line 3: not a time"},
    });
    EXPECT_FALSE(failed.Ok());
    EXPECT_FALSE(static_cast<bool>(failed));
    ASSERT_EQ(failed.Errors().size(), 2u);
    // Message() puts one problem on each line and leaves out the parts that are empty, so the
    // second problem shows its message alone.
    EXPECT_EQ(failed.Message(),
              "levels/a.json: object \"Level/Body\": no such field\n"
              "replays/x.txt: line 3: not a time");
}

TEST(ResultTest, AskingAFailureForItsValueThrowsWithTheProblems) {
    Result<int> failed(Problem{.message = "cannot read \"a.png\""});
    // Caught by hand because the text matters too, not just the exception type.
    try {
        static_cast<void>(failed.Value());
        FAIL() << "a failed result handed out a value";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot read \"a.png\""), std::string::npos);
    }
}

TEST(ResultTest, AFailureWithoutAProblemIsAProgrammingError) {
    // An empty list would make a failure that cannot say why.
    EXPECT_THROW(Result<int>(std::vector<Problem>{}), std::logic_error);
    EXPECT_THROW(Result<void>(std::vector<Problem>{}), std::logic_error);
}

TEST(ResultTest, NothingMadeWorksUnlessItCarriesAProblem) {
    // With no value to hold, default construction means success.
    const Result<void> worked;
    EXPECT_TRUE(worked.Ok());
    EXPECT_EQ(worked.Message(), "");

    const Result<void> failed(Problem{.file = "shot.png", .message = "cannot write"});
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Message(), "shot.png: cannot write");
}

}  // namespace
}  // namespace tf
