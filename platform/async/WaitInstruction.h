#pragma once

#include <functional>

namespace tf {

// What a frame-loop routine waits for before the frame loop resumes it.
struct WaitInstruction {
    enum class Kind {
        NextFrame,      // after the Updates of the next frame
        ScaledSeconds,  // seconds of scaled game time; frozen while the time scale is 0
        RealSeconds,    // seconds of unscaled time
        PhysicsStep,    // after the next physics step
        EndOfFrame,     // after drawing, at the end of the frame
        Until,          // checked after the Updates of each later frame
    };

    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;

    static WaitInstruction NextFrame() { return {}; }
    static WaitInstruction Seconds(double s) { return {Kind::ScaledSeconds, s, {}}; }
    static WaitInstruction RealSeconds(double s) { return {Kind::RealSeconds, s, {}}; }
    static WaitInstruction PhysicsStep() { return {Kind::PhysicsStep, 0.0, {}}; }
    static WaitInstruction EndOfFrame() { return {Kind::EndOfFrame, 0.0, {}}; }
    static WaitInstruction Until(std::function<bool()> done) {
        return {Kind::Until, 0.0, std::move(done)};
    }
};

}  // namespace tf
