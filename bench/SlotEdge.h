#pragma once

#include <chrono>
#include <climits>
#include <initializer_list>

#include "platform/core/EngineSystem.h"

namespace tf::bench {

// One edge of the engine slots a benchmark times from inside the frame loop. The first edge
// runs before every other system of a slot and starts the slot's clock; the last runs after
// every other and adds the time since to the slot's sum. Only the slots asked for are timed.
class SlotEdge final : public EngineSystem {
public:
    using Clock = std::chrono::steady_clock;
    enum class Edge { First, Last };
    enum class Slot { Physics, Animation, Drawing };

    // Seconds spent in each timed slot since they were last cleared, and where each slot's
    // clock started.
    struct Times {
        double physics = 0.0;
        double animation = 0.0;
        double drawing = 0.0;
        Clock::time_point physicsStart;
        Clock::time_point animationStart;
        Clock::time_point drawingStart;
    };

    SlotEdge(Edge edge, Times& times, std::initializer_list<Slot> slots)
        : edge_(edge), times_(times) {
        for (const Slot slot : slots) {
            (slot == Slot::Physics     ? physics_
             : slot == Slot::Animation ? animation_
                                       : drawing_) = true;
        }
    }

    int Order() const override { return edge_ == Edge::First ? INT_MIN : INT_MAX; }
    void PhysicsStep(float) override {
        if (physics_ && edge_ == Edge::First) {
            times_.physicsStart = Clock::now();
        }
    }
    void AfterPhysicsStep() override {
        if (physics_ && edge_ == Edge::Last) {
            times_.physics += Since(times_.physicsStart);
        }
    }
    void Animation() override { Mark(animation_, times_.animationStart, times_.animation); }
    void Draw() override { Mark(drawing_, times_.drawingStart, times_.drawing); }

private:
    static double Since(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    // A slot that begins and ends in the same hook: the first edge starts, the last adds.
    void Mark(bool timed, Clock::time_point& start, double& sum) const {
        if (!timed) {
            return;
        }
        if (edge_ == Edge::First) {
            start = Clock::now();
        } else {
            sum += Since(start);
        }
    }

    Edge edge_;
    Times& times_;
    bool physics_ = false;
    bool animation_ = false;
    bool drawing_ = false;
};

}  // namespace tf::bench
