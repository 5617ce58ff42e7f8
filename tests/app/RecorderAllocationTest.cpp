#include <gtest/gtest.h>

#include "app/PointerRecorder.h"
#include "tests/support/AllocationCount.h"

namespace tf::testing {
namespace {

// The input of a session costs no memory as the session goes: the recorder keeps only the event
// the next one needs, and the recording is the --record file's. It used to keep every event of
// every session, recorded or not: some 17 MB an hour of digging.
TEST(RecorderAllocationTest, NotingInputKeepsNothingAsTheSessionGoes) {
    using Kind = UIEventSystem::PointerKind;
    PointerRecorder recorder;
    ReplayEvent typed;
    typed.type = ReplayEvent::Type::Text;
    typed.text = "7";
    ReplayEvent key;
    key.type = ReplayEvent::Type::Key;
    key.key = EditKey::Backspace;
    const long before = AllocationCount::Total();
    double time = 0.0;
    for (int press = 0; press < 2000; ++press) {
        ASSERT_NE(recorder.Note(Kind::Down, Vec2(100.0f, 200.0f), 0, time += 0.016), nullptr);
        for (int move = 0; move < 50; ++move) {
            const Vec2 at(100.0f + static_cast<float>(move), 200.0f);
            ASSERT_NE(recorder.Note(Kind::Move, at, 0, time += 0.016), nullptr);
        }
        ASSERT_NE(recorder.Note(Kind::Up, Vec2(150.0f, 200.0f), 0, time += 0.016), nullptr);
        ASSERT_NE(recorder.NoteTyping(typed, time += 0.016), nullptr);
        ASSERT_NE(recorder.NoteTyping(key, time += 0.016), nullptr);
    }
    EXPECT_EQ(AllocationCount::Total() - before, 0);
}

}  // namespace
}  // namespace tf::testing
