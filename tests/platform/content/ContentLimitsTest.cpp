/*
 * Checks that oversized, too deep or self-referencing content is refused with an error at the
 * right place. Small helpers generate JSON of a chosen size, and the tests either parse it
 * directly or write it to files that name each other through Probe's "spawn" field. Loading a
 * template follows those names, so loops and long chains show up at load time, before any object
 * is made. Several tests sit exactly on a limit and one step beyond it, and some depend on which
 * templates an earlier load has cached.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentLimits.h"
#include "tests/platform/content/ContentFixture.h"

namespace tf::testing {
namespace {

// A root with `children` empty children.
std::string WithChildren(std::size_t children) {
    std::string text = R"({"name": "Root", "children": [)";
    for (std::size_t i = 0; i < children; ++i) {
        text += std::string(i == 0 ? "" : ", ") + R"({"name": "Drop"})";
    }
    return text + "]}";
}

// An object with `count` Counter components.
std::string WithComponents(std::size_t count) {
    std::string text = R"({"name": "Root", "components": [)";
    for (std::size_t i = 0; i < count; ++i) {
        text += std::string(i == 0 ? "" : ", ") + R"({"type": "Counter"})";
    }
    return text + "]}";
}

// A template whose Probe instantiates `spawn`.
std::string Spawning(const std::string& spawn) {
    return R"({"name": "Spawner", "components": [{"type": "Probe", "spawn": ")" + spawn + R"("}]})";
}

TEST_F(ContentTest, ObjectsPerTemplateAreLimited) {
    // 1999 children plus the root make 2000 objects, exactly the limit.
    EXPECT_TRUE(Parse(WithChildren(ContentLimits::ObjectsPerTemplate - 1)).Ok());

    auto parsed = Parse(WithChildren(ContentLimits::ObjectsPerTemplate + 500));

    ASSERT_FALSE(parsed.Ok());
    // Of 2500 children 501 are too many, yet they give one error rather than 501. The count is
    // asserted first so that reading Errors()[0] is valid.
    ASSERT_EQ(parsed.Errors().size(), 1u) << Describe(parsed.Errors());
    // Children 0 to 1998 fill the limit together with the root, so children[1999] is the first
    // object that doesn't fit.
    const auto first = "Root/children[" + std::to_string(ContentLimits::ObjectsPerTemplate - 1);
    EXPECT_EQ(parsed.Errors()[0], (ContentError{"test.json", first + "]", "", "",
                                                "a template holds at most 2000 objects"}));
}

TEST_F(ContentTest, ComponentsPerObjectAreLimited) {
    EXPECT_TRUE(Parse(WithComponents(ContentLimits::ComponentsPerObject)).Ok());

    // The error names the object and its "components" list with the full count, not the 65th
    // entry, so the size is judged for the list as a whole.
    auto parsed = Parse(WithComponents(25000));

    ASSERT_FALSE(parsed.Ok());
    ASSERT_EQ(parsed.Errors().size(), 1u) << Describe(parsed.Errors());
    EXPECT_EQ(parsed.Errors()[0],
              (ContentError{"test.json", "Root", "", "components",
                            "an object holds at most 64 components, got 25000"}));
    EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(ContentTest, NestingTooDeepFollowedByASiblingIsRefusedAtItsPlace) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    WriteFile("levels/deep.json",
              "{\"name\": \"Root\",\n \"layer\": " + deep + ", \"active\": true}");

    auto loaded = library.LoadTemplate("levels/deep.json");

    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Errors()[0].ToString(),
              "levels/deep.json:2:138: malformed JSON: values nest more than 128 deep");
}

TEST_F(ContentTest, ATemplateThatInstantiatesItselfFailsToLoad) {
    WriteFile("levels/self.json", Spawning("levels/self.json"));

    auto loaded = library.LoadTemplate("levels/self.json");

    ASSERT_FALSE(loaded.Ok());
    ASSERT_EQ(loaded.Errors().size(), 1u) << Describe(loaded.Errors());
    EXPECT_EQ(loaded.Errors()[0],
              (ContentError{"levels/self.json", "Spawner", "Probe", "spawn",
                            "template \"levels/self.json\" instantiates itself"}));
    // Instantiating by path has to fail as well, and without leaving a half-built object in the
    // scene.
    EXPECT_FALSE(library.Instantiate("levels/self.json").Ok());
    EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(ContentTest, ATemplateThatInstantiatesItselfThroughOthersFailsEachOfThem) {
    WriteFile("levels/a.json", Spawning("levels/b.json"));
    WriteFile("levels/b.json", Spawning("levels/c.json"));
    WriteFile("levels/c.json", Spawning("levels/a.json"));

    auto a = library.LoadTemplate("levels/a.json");
    auto b = library.LoadTemplate("levels/b.json");

    ASSERT_FALSE(a.Ok());
    ASSERT_EQ(a.Errors().size(), 1u) << Describe(a.Errors());
    // The error belongs to the file whose "spawn" closes the loop, not to the file that was asked
    // for. Starting at a, that is c, and the message spells out the whole way round.
    EXPECT_EQ(a.Errors()[0].ToString(),
              "levels/c.json: object \"Spawner\", component \"Probe\", field \"spawn\": template "
              "\"levels/a.json\" instantiates itself: levels/a.json -> levels/b.json -> "
              "levels/c.json -> levels/a.json");
    ASSERT_FALSE(b.Ok());
    // Starting at b the same loop runs b, c, a, so now a is the file that closes it.
    EXPECT_EQ(b.Errors()[0].file, "levels/a.json");
    EXPECT_FALSE(library.LoadTemplate("levels/c.json").Ok());
}

TEST_F(ContentTest, TemplateChainsAreLimitedInDepth) {
    // t0 -> t1 -> ... -> tN, where tN instantiates nothing.
    const std::size_t last = ContentLimits::TemplateNesting;
    for (std::size_t i = 0; i < last; ++i) {
        WriteFile("t" + std::to_string(i) + ".json",
                  Spawning("t" + std::to_string(i + 1) + ".json"));
    }
    WriteFile("t" + std::to_string(last) + ".json", R"({"name": "End"})");

    // Sixteen templates in a chain load, from t1 down; t1 is cached then.
    EXPECT_TRUE(library.LoadTemplate("t1.json").Ok());
    // t0 adds a seventeenth: refused even though the rest of the chain is cached.
    auto deep = library.LoadTemplate("t0.json");
    ASSERT_FALSE(deep.Ok());
    EXPECT_EQ(deep.Errors()[0].file, "t0.json");
    EXPECT_EQ(deep.Errors()[0].field, "spawn");
    // rfind with position 0 matches only at the start, so this pins the beginning of the message
    // and leaves the rest of the listed chain open.
    EXPECT_EQ(deep.Errors()[0].message.rfind("templates instantiate one another more than 16 "
                                             "deep: t0.json -> t1.json",
                                             0),
              0u)
        << deep.Errors()[0].message;

    // Not cached in between: the chain is cut where it gets too deep.
    library.ForgetTemplates();
    auto fresh = library.LoadTemplate("t0.json");
    ASSERT_FALSE(fresh.Ok());
    // t0 to t15 are sixteen templates, so the "spawn" in t15 that names t16 is the one going too
    // deep. With the cache filled, the error was put on t0 instead.
    EXPECT_EQ(fresh.Errors()[0].file, "t15.json");
    // The failed load from t0 must not count against t1, whose own chain is still just sixteen
    // long.
    EXPECT_TRUE(library.LoadTemplate("t1.json").Ok());
}

TEST_F(ContentTest, ALoopReachedByManyPathsIsFollowedOnce) {
    // a names b 200 times, b names c 200 times, c names d 200 times and d leads back to a:
    // following every path would read d eight million times.
    const auto manyTimes = [](const std::string& spawn) {
        std::string text = R"({"name": "Many", "children": [)";
        for (int i = 0; i < 200; ++i) {
            text += std::string(i == 0 ? "" : ", ") + R"({"name": "S", "components": [)" +
                    R"({"type": "Probe", "spawn": ")" + spawn + R"("}]})";
        }
        return text + "]}";
    };
    WriteFile("a.json", manyTimes("b.json"));
    WriteFile("b.json", manyTimes("c.json"));
    WriteFile("c.json", manyTimes("d.json"));
    WriteFile("d.json", Spawning("a.json"));

    auto loaded = library.LoadTemplate("a.json");

    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Errors().size(), 1u);
    EXPECT_EQ(loaded.Errors()[0].file, "d.json");
    EXPECT_EQ(loaded.Errors()[0].message,
              "template \"a.json\" instantiates itself: a.json -> b.json -> c.json -> d.json -> "
              "a.json");
}

// Loading the spawner follows the reference to look for loops, but the bad layer is reported only
// when the broken template itself is loaded.
TEST_F(ContentTest, AnInstantiatedTemplatesOwnErrorsWaitUntilItIsUsed) {
    WriteFile("levels/broken.json", R"({"name": "Broken", "layer": 99})");
    WriteFile("levels/spawner.json", Spawning("levels/broken.json"));

    EXPECT_TRUE(library.LoadTemplate("levels/spawner.json").Ok());
    auto broken = library.LoadTemplate("levels/broken.json");
    ASSERT_FALSE(broken.Ok());
    EXPECT_EQ(broken.Errors()[0].field, "layer");
}

// Three fields name drop.json, once from a child. A loop means meeting a template again on the
// path that led to it, so repeats side by side must pass.
TEST_F(ContentTest, TheSameTemplateNamedTwiceIsNoLoop) {
    WriteFile("levels/drop.json", R"({"name": "Drop"})");
    WriteFile("levels/twice.json", R"({"name": "Twice", "components": [
        {"type": "Probe", "spawn": "levels/drop.json"},
        {"type": "Probe", "spawn": "levels/drop.json"}],
        "children": [{"name": "Child", "components": [
            {"type": "Probe", "spawn": "levels/drop.json"}]}]})");

    EXPECT_TRUE(library.LoadTemplate("levels/twice.json").Ok());
}

}  // namespace
}  // namespace tf::testing
