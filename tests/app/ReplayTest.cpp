/*
 * Exercises the replay format from text to events and back, along with the recorder, the record
 * file and the clock that feed it. Replay::Parse and Replay::Write are the common yardstick: what
 * PointerRecorder hands out and what RecordFile leaves on disk must both be something Parse
 * accepts and Write would produce. Parse and RecordFile::Open return a result that tests as false
 * on failure and then carries a message, so tests assert it before looking inside. The clock test
 * stands apart and steps an Engine by hand to compare replay time with game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/PointerRecorder.h"
#include "app/RecordFile.h"
#include "app/Replay.h"
#include "app/ReplayClock.h"
#include "platform/core/Engine.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace tf {
namespace {

using tf::testing::FileText;

// The two spaces may be mixed within one press. The release at [0, 1280] lies exactly on the
// corner of the 720 x 1280 screen, so reading it also shows that the edges count as on the screen.
TEST(ReplayTest, ReadsWorldAndScreenPoints) {
    const auto replay = Replay::Parse(R"({"events": [
        {"t": 0.5, "type": "down", "world": [1.5, -2]},
        {"t": 0.55, "type": "drag", "screen": [360, 640]},
        {"t": 0.9, "type": "up", "screen": [0, 1280]}]})",
                                      "r.json");
    // An assertion rather than an expectation, since the lines below dereference the result.
    ASSERT_TRUE(replay) << replay.Message();
    ASSERT_EQ(replay->events.size(), 3u);
    EXPECT_EQ(replay->events[0],
              (ReplayEvent::Pointer(0.5, ReplayEvent::Type::Down, ReplayEvent::Space::World,
                                    Vec2(1.5f, -2.0f))));
    EXPECT_EQ(replay->events[1],
              (ReplayEvent::Pointer(0.55, ReplayEvent::Type::Drag, ReplayEvent::Space::Screen,
                                    Vec2(360.0f, 640.0f))));
    EXPECT_EQ(replay->events[2].type, ReplayEvent::Type::Up);
}

// Covers pointer, key and text events together. The key and the text share t = 0.6, so equal times
// have to be accepted, and both fall between a press and its release, so typing must not disturb
// the pointer's down state.
TEST(ReplayTest, WritingAndReadingBackGivesTheSameEvents) {
    Replay replay;
    ReplayEvent backspace;
    backspace.t = 0.6;
    backspace.type = ReplayEvent::Type::Key;
    backspace.key = EditKey::Left;
    backspace.shift = true;
    ReplayEvent typed;
    typed.t = 0.6;
    typed.type = ReplayEvent::Type::Text;
    // A comma, quotes, a two-byte UTF-8 character and a trailing backslash. The quotes and the
    // backslash break the JSON unless Write escapes them and Parse undoes it.
    typed.text = "1,2 \"\xC3\xA9\"\\";
    // Values such as -1/3 and 1/7 have no short decimal form. Write has to print enough digits for
    // the same float to come back, because the comparison at the end is exact.
    replay.events = {ReplayEvent::Pointer(0.016667, ReplayEvent::Type::Down,
                                          ReplayEvent::Space::Screen, Vec2(360.25f, 12.0f)),
                     ReplayEvent::Pointer(0.5, ReplayEvent::Type::Drag, ReplayEvent::Space::World,
                                          Vec2(-1.0f / 3.0f, 2.0f)),
                     backspace, typed,
                     ReplayEvent::Pointer(0.75, ReplayEvent::Type::Up, ReplayEvent::Space::Screen,
                                          Vec2(700.0f, 1.0f / 7.0f))};
    const auto back = Replay::Parse(replay.Write(), "r.json");
    ASSERT_TRUE(back) << back.Message();
    EXPECT_EQ(back->events, replay.events);
}

TEST(ReplayTest, BadFilesNameTheEventAndTheField) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string down = R"({"t": 0, "type": "down", "screen": [1, 1]})";
    // The expected text is only searched for within the message, so an entry may hold just its
    // start; the cut-off file at the end asks for no more than the file name. Some entries also
    // pin the order of the checks: the screen point [1e39, 5] is both off the screen and too large
    // for a float, and the range is what must be reported.
    const std::vector<Case> cases = {
        {"[]", "r.json: expected an object {\"events\": [...]}"},
        {"{}", "r.json: \"events\" is missing"},
        {R"({"events": 3})", "r.json: \"events\" is not an array"},
        {R"({"events": [], "speed": 2})",
         "r.json: unknown member \"speed\" (a replay holds \"events\" and \"readyFreeze\")"},
        {R"({"readyFreeze": 1, "events": []})", "r.json: \"readyFreeze\" must be true or false"},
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
         "r.json: events[0].type: expected \"down\", \"drag\", \"up\", \"key\" or \"text\""},
        {R"({"events": [{"t": 0, "type": "key"}]})",
         "r.json: events[0]: \"key\" is missing (one of \"submit\", \"cancel\""},
        {R"({"events": [{"t": 0, "type": "key", "key": "f1"}]})",
         "r.json: events[0].key: expected one of \"submit\""},
        {R"({"events": [{"t": 0, "type": "key", "key": "left", "shift": 1}]})",
         "r.json: events[0].shift: expected true or false"},
        {R"({"events": [{"t": 0, "type": "key", "key": "end", "world": [0, 0]}]})",
         "r.json: events[0]: unknown member \"world\" for a \"key\" event"},
        {R"({"events": [{"t": 0, "type": "text", "text": 12}]})",
         "r.json: events[0].text: expected a string"},
        {R"({"events": [{"t": 0, "type": "text"}]})", "r.json: events[0]: \"text\" is missing"},
        {R"({"events": [{"t": 1, "type": "text", "text": "a"},
                        {"t": 0.5, "type": "key", "key": "submit"}]})",
         "r.json: events[1].t: 0.5 is before the previous event's 1"},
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
        // Finite as a double, infinite as the game's float.
        {R"({"events": [)" + down + R"(, {"t": 0.1, "type": "drag", "world": [1e39, 0]}]})",
         "r.json: events[1].world: [1e+39, 0] is beyond the range of a point"},
        {R"({"events": [{"t": 0, "type": "down", "world": [0, -3.5e38]}]})",
         "r.json: events[0].world: [0, -3.5e+38] is beyond the range of a point"},
        {R"({"events": [{"t": 0, "type": "down", "screen": [1e39, 5]}]})",
         "r.json: events[0].screen: [1e+39, 5] is beyond the range of a point"},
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
    // Expectations, not assertions, so one wrong message does not hide the cases after it; the
    // input text is printed to tell them apart.
    for (const Case& test : cases) {
        const auto replay = Replay::Parse(test.text, "r.json");
        EXPECT_FALSE(replay) << test.text;
        EXPECT_NE(replay.Message().find(test.error), std::string::npos) << test.text << "\n"
                                                                        << replay.Message();
    }
}

// Whatever the pointer did, the recording reads back as the replay it recorded.
TEST(ReplayTest, ARecordingAlwaysReadsBack) {
    using Kind = UIEventSystem::PointerKind;
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Input {
        Kind kind;
        Vec2 screen;
        int pointer;
        double time;
    };
    // Eleven inputs, of which six are kept. Dropped are the press at NaN, the move before any
    // press, both inputs of pointer 1 and the move to infinity. What stays is a down, two drags
    // and an up, then a down and an up.
    const std::vector<Input> inputs = {
        {Kind::Down, Vec2(nan, 5.0f), 0, 0.1},  // no press where there is no point
        {Kind::Move, Vec2(5.0f, 5.0f), 0, 0.1},
        {Kind::Down, Vec2(-40.0f, 3e38f), 0, 0.2},
        {Kind::Down, Vec2(10.0f, 10.0f), 1, 0.2},  // another finger
        {Kind::Move, Vec2(inf, -inf), 0, 0.3},
        {Kind::Move, Vec2(100.0f, 200.0f), 0, std::numeric_limits<double>::quiet_NaN()},
        {Kind::Move, Vec2(101.0f, 201.0f), 0, 0.25},  // a clock that went back
        {Kind::Up, Vec2(nan, nan), 0, 1e300},
        {Kind::Up, Vec2(10.0f, 10.0f), 1, 1e300},
        {Kind::Down, Vec2(720.0f, 1280.0f), 0, 2.0},
        {Kind::Up, Vec2(0.0f, 0.0f), 0, 2.0},
    };
    PointerRecorder recorder;
    Replay recorded;
    for (const Input& input : inputs) {
        // Null means the input adds nothing to the recording. A kept event is copied at once,
        // before the next call to Note.
        if (const ReplayEvent* kept =
                recorder.Note(input.kind, input.screen, input.pointer, input.time)) {
            recorded.events.push_back(*kept);
        }
    }
    // Parse refuses a time earlier than the previous event's and a drag without a down. Success
    // here therefore shows that the recorder kept both rules, even with a press at 2.0 following a
    // release at 1e300.
    const auto back = Replay::Parse(recorded.Write(), "rec.json");
    ASSERT_TRUE(back) << back.Message() << "\n" << recorded.Write();
    EXPECT_EQ(back->events, recorded.events);
    // Two presses of pointer 0, each released; the first release where its last drag was.
    ASSERT_EQ(back->events.size(), 6u);
    // The press came in at (-40, 3e38): a finite point off the screen is pulled to the nearest
    // edge, x to 0 and y to 1280, rather than dropped.
    EXPECT_EQ(back->events[0].point, Vec2(0.0f, 1280.0f));
    EXPECT_EQ(back->events[1].point, Vec2(100.0f, 200.0f));
    // This drag's own time was NaN, so it takes the time of the last kept event, the press at 0.2.
    // The dropped move at 0.3 does not count.
    EXPECT_EQ(back->events[1].t, 0.2);
    EXPECT_EQ(back->events[3].type, ReplayEvent::Type::Up);
    // A release cannot be dropped like a move, or the press would stay open and the next down
    // would be refused. With no usable point of its own it takes that of the last drag, (101,
    // 201).
    EXPECT_EQ(back->events[3].point, back->events[2].point);
}

// After every event the file is the whole replay so far, so it survives the program dying.
TEST(ReplayTest, ARecordFileIsAWholeReplayAfterEveryEvent) {
    testing::TempDir dir;
    const auto file = dir.Path() / "rec.json";
    // Recorded in a window, levels wait frozen for the first press; the file says so throughout.
    for (const bool readyFreeze : {false, true}) {
        // The second pass opens the file the first one filled, so Open has to replace the old
        // content. The check before the first Append shows that even a recording without events is
        // a complete replay.
        auto record = RecordFile::Open(file, readyFreeze);
        ASSERT_TRUE(record) << record.Message();
        Replay soFar;
        soFar.readyFreeze = readyFreeze;
        EXPECT_EQ(FileText(file), soFar.Write());
        const std::vector<ReplayEvent> events = {
            ReplayEvent::Pointer(0.5, ReplayEvent::Type::Down, ReplayEvent::Space::Screen,
                                 Vec2(1.0f, 2.0f)),
            ReplayEvent::Pointer(0.516667, ReplayEvent::Type::Drag, ReplayEvent::Space::Screen,
                                 Vec2(1.0f / 3.0f, 2.0f)),
            ReplayEvent::Pointer(0.6, ReplayEvent::Type::Up, ReplayEvent::Space::World,
                                 Vec2(-7.25f, 1e-7f))};
        for (const ReplayEvent& event : events) {
            record->Append(event);
            soFar.events.push_back(event);
            // The file is read while the record is still open, so Append must have brought the
            // text to disk by the time it returns, closing brackets included.
            EXPECT_EQ(FileText(file), soFar.Write());
        }
        EXPECT_TRUE(record->Problem().empty());
        const auto read = Replay::Parse(FileText(file), "rec.json");
        ASSERT_TRUE(read) << read.Message();
        EXPECT_EQ(read->readyFreeze, readyFreeze);
        EXPECT_EQ(read->events, events);
    }
    const auto folder = RecordFile::Open(dir.Path(), false);
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.Message(),
              "--record " + dir.Path().string() + ": cannot be written: it is a folder");
}

// Upcoming gives the replay time that the next step of the given length will reach, counted from
// the first start.
TEST(ReplayTest, TheClockRunsOnRealFrameTimeAlsoWhileTheGameIsPaused) {
    Engine engine;
    ReplayClock clock;
    const double frame = 1.0 / 60.0;
    EXPECT_EQ(clock.Upcoming(engine.GetTime(), frame), 0.0);  // before the first start
    engine.Step(frame);
    // The game started in that frame, at its scaled time held as a float.
    const double start = static_cast<float>(engine.GetTime().ScaledTime());
    clock.NoteFirstStart(start, engine.GetTime());
    for (int i = 0; i < 30; ++i) {
        // At a time scale of 1 it reads, bit for bit, what scaled game time read before.
        const Time& time = engine.GetTime();
        ASSERT_EQ(clock.Upcoming(time, frame),
                  (time.ScaledTime() + frame * time.TimeScale()) - start);
        engine.Step(frame);
    }
    // After the 30 steps this is about 31/60 s: 30 frames since the start plus the upcoming one.
    const double running = clock.Upcoming(engine.GetTime(), frame);
    engine.Step(frame);
    engine.GetTime().SetTimeScale(0.0f);  // the tuning panel open
    // Scaled time would add frame * 0 for the coming step and still read the value of running. The
    // tolerance allows for rounding, as the two sides add up their frames differently.
    EXPECT_NEAR(clock.Upcoming(engine.GetTime(), frame), running + frame, 1e-12);
    // This step passes at a time scale of 0, so scaled time stands still while the replay clock
    // must gain a frame, to about 33/60 s.
    engine.Step(frame);
    engine.GetTime().Hold("ready");  // a level waiting for its first press
    EXPECT_NEAR(clock.Upcoming(engine.GetTime(), frame), running + 2 * frame, 1e-12);
}

// The folder exists and only the file does not. The message carries the full path given to Load.
TEST(ReplayTest, AMissingFileIsNamed) {
    testing::TempDir dir;
    const auto replay = Replay::Load(dir.Path() / "nowhere.json");
    EXPECT_FALSE(replay);
    EXPECT_EQ(replay.Message(), (dir.Path() / "nowhere.json").string() + ": no such replay file");
}

}  // namespace
}  // namespace tf
