#pragma once

namespace tf::testing {

// Counts the allocations of a test program that links tests/support/AllocationCount.cpp, which
// replaces the global operator new and delete for the whole program (Bullet's and Box2D's
// allocations go through them too). Only a program that measures allocations links it.
class AllocationCount {
public:
    // Allocations made while counting was on, since the program started.
    static long Total();
    // Counting is on from the start; a test may count only a slot of the frame.
    static void SetCounting(bool on);
};

}  // namespace tf::testing
