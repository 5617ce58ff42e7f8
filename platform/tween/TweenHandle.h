#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/EngineObject.h"

namespace tf {

class TweenSystem;

// Names a tween (or sequence) played by a TweenSystem: a slot and the generation the slot had
// when the tween started. Once the tween is killed or has finished, the slot's generation moves
// on, so the handle reads as inactive and its calls do nothing, even when a new tween reuses the
// slot. A copyable value; it also reads as inactive once its engine is gone.
class TweenHandle {
public:
    TweenHandle() = default;

    // Still playing or paused: neither killed nor finished.
    bool IsActive() const;
    // Active and not paused (a tween in its start delay is playing).
    bool IsPlaying() const;
    // Seconds played since it started, start delay included, paused time excluded.
    double Elapsed() const;

    void Pause() const;
    void Resume() const;
    // Stops it where it is: no jump to the end, no on-complete.
    void Kill() const;
    // Jumps to the end (the end of the current leg, when endless), runs the on-complete, stops.
    void Complete() const;

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.system_ == b.system_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

private:
    friend class TweenSystem;

    TweenHandle(TweenSystem& system, std::shared_ptr<const Lifetime> life, std::uint32_t slot,
                std::uint32_t generation);
    // The system, or nullptr when the handle is empty or its engine is gone.
    TweenSystem* Owner() const;
    // Passes `order` on to the system; nothing when the handle has none.
    void Tell(void (TweenSystem::*order)(const TweenHandle&)) const;

    TweenSystem* system_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace tf
