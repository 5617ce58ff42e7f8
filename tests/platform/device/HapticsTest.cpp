/*
 * Checks that the shared tick count rises by one per selection tick and that a reset returns it to
 * zero.
 */
#include "platform/device/Haptics.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

TEST(Haptics, DesktopBuildCountsSelectionTicks) {
    Haptics::ResetCount();
    EXPECT_EQ(Haptics::TickCount(), 0);
    Haptics::SelectionTick();
    Haptics::SelectionTick();
    EXPECT_EQ(Haptics::TickCount(), 2);
    Haptics::ResetCount();
    EXPECT_EQ(Haptics::TickCount(), 0);
}

}  // namespace
}  // namespace tf
