#include <gtest/gtest.h>

#include "app/SessionMode.h"

namespace tf::testing {
namespace {

TEST(SessionModeTest, WhoPlaysDecidesTheDemoAndTheReadyFreeze) {
    struct Case {
        bool byHand, replays, replayFroze;
        bool demo, interactive, readyFreeze;
    };
    const Case cases[] = {
        // headless, no replay: the demo, levels not frozen
        {false, false, false, true, false, false},
        // a window or its stand-in: levels wait for the first press
        {true, false, false, false, true, true},
        // a replay made without the freeze, headless or in a window
        {false, true, false, false, false, false},
        {true, true, false, false, false, false},
        // a replay of a game played by hand keeps the freeze it was made with
        {false, true, true, false, false, true},
        {true, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        const SessionMode mode(c.byHand, c.replays, c.replayFroze);
        SCOPED_TRACE(::testing::Message() << c.byHand << c.replays << c.replayFroze);
        EXPECT_EQ(mode.PlaysDemo(), c.demo);
        EXPECT_EQ(mode.Interactive(), c.interactive);
        EXPECT_EQ(mode.ReadyFreeze(), c.readyFreeze);
    }
}

}  // namespace
}  // namespace tf::testing
