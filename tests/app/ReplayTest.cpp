#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Replay.h"
#include "tests/support/TempDir.h"

namespace tf {
namespace {

TEST(ReplayTest, ReadsWorldAndScreenPoints) {
    std::string error;
    const auto replay = Replay::Parse(R"({"events": [
        {"t": 0.5, "type": "down", "world": [1.5, -2]},
        {"t": 0.55, "type": "drag", "screen": [360, 640]},
        {"t": 0.9, "type": "up", "screen": [0, 1280]}]})",
                                      "r.json", error);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->events.size(), 3u);
    EXPECT_EQ(replay->events[0], (ReplayEvent{0.5, ReplayEvent::Type::Down,
                                              ReplayEvent::Space::World, Vec2(1.5f, -2.0f)}));
    EXPECT_EQ(replay->events[1], (ReplayEvent{0.55, ReplayEvent::Type::Drag,
                                              ReplayEvent::Space::Screen, Vec2(360.0f, 640.0f)}));
    EXPECT_EQ(replay->events[2].type, ReplayEvent::Type::Up);
}

TEST(ReplayTest, WritingAndReadingBackGivesTheSameEvents) {
    Replay replay;
    replay.events = {
        {0.016667, ReplayEvent::Type::Down, ReplayEvent::Space::Screen, Vec2(360.25f, 12.0f)},
        {0.5, ReplayEvent::Type::Drag, ReplayEvent::Space::World, Vec2(-1.0f / 3.0f, 2.0f)},
        {0.75, ReplayEvent::Type::Up, ReplayEvent::Space::Screen, Vec2(700.0f, 1.0f / 7.0f)}};
    std::string error;
    const auto back = Replay::Parse(replay.Write(), "r.json", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->events, replay.events);
}

TEST(ReplayTest, BadFilesNameTheEventAndTheField) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string down = R"({"t": 0, "type": "down", "screen": [1, 1]})";
    const std::vector<Case> cases = {
        {"[]", "r.json: expected an object {\"events\": [...]}"},
        {"{}", "r.json: \"events\" is missing"},
        {R"({"events": 3})", "r.json: \"events\" is not an array"},
        {R"({"events": [], "speed": 2})", "r.json: unknown member \"speed\""},
        {R"({"events": [4]})", "r.json: events[0]: expected an object"},
        {R"({"events": [{"type": "down", "world": [0, 0]}]})",
         "r.json: events[0]: \"t\" is "
         "missing"},
        {R"({"events": [{"t": -1, "type": "down", "world": [0, 0]}]})",
         "r.json: events[0].t: expected seconds"},
        {R"({"events": [{"t": "soon", "type": "down", "world": [0, 0]}]})",
         "r.json: events[0].t: expected seconds"},
        {R"({"events": [{"t": 0, "world": [0, 0]}]})", "r.json: events[0]: \"type\" is missing"},
        {R"({"events": [{"t": 0, "type": "tap", "world": [0, 0]}]})",
         "r.json: events[0].type: expected \"down\", \"drag\" or \"up\""},
        {R"({"events": [{"t": 0, "type": "down"}]})",
         "r.json: events[0]: expected one point, either \"world\" or \"screen\""},
        {R"({"events": [{"t": 0, "type": "down", "world": [0, 0], "screen": [0, 0]}]})",
         "r.json: events[0]: expected one point"},
        {R"({"events": [{"t": 0, "type": "down", "world": [0]}]})",
         "r.json: events[0].world: expected a point, [x, y] with two numbers"},
        {R"({"events": [{"t": 0, "type": "down", "screen": [0, "a"]}]})",
         "r.json: events[0].screen: expected a point"},
        {R"({"events": [{"t": 0, "type": "down", "screen": [721, 5]}]})",
         "r.json: events[0].screen: the point lies off the 720 x 1280 screen"},
        {R"({"events": [{"t": 0, "type": "down", "world": [0, 0], "finger": 2}]})",
         "r.json: events[0]: unknown member \"finger\""},
        {R"({"events": [)" + down + R"(, {"t": 0.1, "type": "down", "screen": [1, 1]}]})",
         "r.json: events[1].type: a \"down\" while the pointer is already down"},
        {R"({"events": [{"t": 0, "type": "drag", "screen": [1, 1]}]})",
         "r.json: events[0].type: a \"drag\" without a \"down\" before it"},
        {R"({"events": [{"t": 1, "type": "down", "screen": [1, 1]},
                        {"t": 0.5, "type": "up", "screen": [1, 1]}]})",
         "r.json: events[1].t: 0.5 is before the previous event's 1"},
        {R"({"events": [)", "r.json"},
    };
    for (const Case& test : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Parse(test.text, "r.json", error)) << test.text;
        EXPECT_NE(error.find(test.error), std::string::npos) << test.text << "\n" << error;
    }
}

TEST(ReplayTest, AMissingFileIsNamed) {
    testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(Replay::Load(dir.Path() / "nowhere.json", error));
    EXPECT_EQ(error, (dir.Path() / "nowhere.json").string() + ": no such replay file");
}

}  // namespace
}  // namespace tf
