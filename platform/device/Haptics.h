#pragma once

namespace tf {

// The haptic feedback service. The desktop build has no actuator: it only counts ticks, so
// tests can see them. Main thread only.
class Haptics {
public:
    // One light selection tick (the lightest feedback kind).
    static void SelectionTick();

    // Ticks fired since start-up or the last ResetCount.
    static int TickCount();
    static void ResetCount();
};

}  // namespace tf
