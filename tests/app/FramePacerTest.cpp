#include <gtest/gtest.h>

#include <optional>

#include "app/FramePacer.h"
#include "platform/core/Time.h"

namespace tf::testing {
namespace {

long FixedFrames(double maxTime) {
    FramePacer pacer;
    pacer.Restart();
    long frames = 0;
    while (const std::optional<double> dt = pacer.NextFixed(maxTime)) {
        EXPECT_DOUBLE_EQ(*dt, FramePacer::FixedFrame);
        ++frames;
    }
    return frames;
}

// A limit that is a whole number of frames runs exactly those; one just past runs one more.
TEST(FramePacerTest, AHeadlessRunPlaysTheFramesItsTimeLimitHolds) {
    struct Case {
        double maxTime;
        long frames;
    };
    for (const Case& c :
         {Case{0.0, 0}, Case{1.0 / 60.0, 1}, Case{1.0, 60}, Case{1.001, 61}, Case{60.0, 3600}}) {
        EXPECT_EQ(FixedFrames(c.maxTime), c.frames) << "max time " << c.maxTime;
    }
}

// The first frame in a window reads as one frame long (to the microsecond), never as none; the
// next ones as the real time between them, within what the engine takes.
TEST(FramePacerTest, TheFirstRealFrameIsOneFrameLong) {
    FramePacer pacer;
    pacer.Restart();
    const double first = pacer.NextReal();
    EXPECT_GE(first, FramePacer::FixedFrame - 1e-6);
    EXPECT_LE(first, Time::MaximumDelta);
    const double next = pacer.NextReal();
    EXPECT_GE(next, 0.0);
    EXPECT_LE(next, Time::MaximumDelta);
}

}  // namespace
}  // namespace tf::testing
