/*
 * Counts selection ticks in one process-wide counter, which can be read and reset.
 */
#include "platform/device/Haptics.h"

namespace tf {

namespace {

int tickCount = 0;

}  // namespace

void Haptics::SelectionTick() {
    ++tickCount;
}

int Haptics::TickCount() {
    return tickCount;
}

void Haptics::ResetCount() {
    tickCount = 0;
}

}  // namespace tf
