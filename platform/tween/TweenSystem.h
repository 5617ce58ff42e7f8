#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineObject.h"
#include "platform/core/EngineSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"

namespace tf {

class Engine;
class TweenRunner;

// Plays tweens and sequences, advancing each once per frame after every Update, in scaled game
// time (a time scale of 0 freezes them) unless it asked for real time. A tween first moves in
// the update after it was played; one played from a tween's own callback waits for the next
// frame. Get it with engine.System<TweenSystem>().
class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // After the routines of the same slot.
    int Order() const override { return 100; }
    void AfterUpdate() override;

    // Plays a copy of the recipe.
    TweenHandle Play(const Tween& tween);
    TweenHandle Play(const TweenSequence& sequence);

    bool IsActive(const TweenHandle& handle);
    bool IsPlaying(const TweenHandle& handle);
    double Elapsed(const TweenHandle& handle);
    void Pause(const TweenHandle& handle);
    void Resume(const TweenHandle& handle);
    void Kill(const TweenHandle& handle);
    void Complete(const TweenHandle& handle);

    // Tweens neither killed nor finished, paused ones included.
    int ActiveCount() const;

private:
    struct Entry;
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Entry> entry;
    };

    TweenHandle Start(std::unique_ptr<TweenRunner> runner, bool unscaledTime);
    Entry* Find(const TweenHandle& handle);
    void Advance(Entry& entry, double delta);
    template <class F>
    void RunGuarded(Entry& entry, F&& move);
    void Settle(Entry& entry);
    void Retire(Entry& entry);
    // Closes an update or a runner call; the last one out frees the retired tweens.
    void Leave();
    void FreeRetired();

    Engine& engine_;
    std::shared_ptr<Lifetime> life_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    // Killed and finished tweens, freed between updates: one may be killed from inside its own
    // setter or on-complete.
    std::vector<std::unique_ptr<Entry>> retired_;
    long pass_ = 0;
    bool updating_ = false;
    // Updates and runner calls under way.
    int depth_ = 0;
};

}  // namespace tf
