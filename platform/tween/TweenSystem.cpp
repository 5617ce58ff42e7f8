/*
 * Keeps played tweens in reusable slots and moves them on once per update. Play wraps a recipe in
 * a runner and Start gives it a slot; AfterUpdate then takes it through Advance, RunGuarded and
 * Settle, which retires it once it has finished or failed. Game code may call back into the system
 * while a runner moves, so a retired entry leaves its slot at once but is destroyed only when
 * depth_ is back to 0.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/tween/SequenceRunner.h"
#include "platform/tween/SingleTweenRunner.h"

namespace tf {

// One played tween and its bookkeeping. It lives on the heap, so references to it stay valid when
// a callback makes the slot list grow.
struct TweenSystem::Entry {
    std::unique_ptr<TweenRunner> runner;
    std::uint32_t slot = 0;
    double elapsed = 0.0;
    // The update that last handled it. Updates count from 1, so -1 matches none of them.
    long pass = -1;
    bool unscaledTime = false;
    bool paused = false;
    // Inside its runner, whose game code may call back into the system.
    bool busy = false;
    // Complete was called while busy; Settle carries it out once the runner has returned.
    bool completeRequested = false;
    // Keeps a second Retire from listing the slot as free twice.
    bool retired = false;
};

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), life_(std::make_shared<Lifetime>()) {}

TweenSystem::~TweenSystem() {
    // Cleared first, because destroying the entries can run destructors of game callbacks that
    // hold handles, and those must already find the system gone.
    life_->alive = false;
    slots_.clear();
    retired_.clear();
}

TweenHandle TweenSystem::Play(const Tween& tween) {
    return Start(std::make_unique<SingleTweenRunner>(tween), tween.Settings().unscaledTime);
}

TweenHandle TweenSystem::Play(const TweenSequence& sequence) {
    return Start(std::make_unique<SequenceRunner>(sequence), sequence.Settings().unscaledTime);
}

TweenHandle TweenSystem::Start(std::unique_ptr<TweenRunner> runner, bool unscaledTime) {
    auto entry = std::make_unique<Entry>();
    entry->runner = std::move(runner);
    entry->unscaledTime = unscaledTime;
    // Played from a callback during the update: it waits for the next one.
    entry->pass = updating_ ? pass_ : -1;
    // A new slot goes through the free list too, so both cases take their slot the same way.
    if (freeSlots_.empty()) {
        freeSlots_.push_back(static_cast<std::uint32_t>(slots_.size()));
        slots_.emplace_back();
    }
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    entry->slot = slot;
    slots_[slot].entry = std::move(entry);
    return TweenHandle(*this, life_, slot, slots_[slot].generation);
}

TweenSystem::Entry* TweenSystem::Find(const TweenHandle& handle) {
    if (handle.system_ != this || handle.slot_ >= slots_.size()) {
        return nullptr;
    }
    Slot& slot = slots_[handle.slot_];
    // Retiring raises the generation, so a handle with slot 3 and generation 1 no longer matches
    // once that slot is at 2.
    if (slot.generation != handle.generation_ || slot.entry == nullptr) {
        return nullptr;
    }
    Entry& entry = *slot.entry;
    // A tween whose linked object is gone is dead the moment anyone looks.
    if (!entry.runner->TargetsPresent() && !entry.busy) {
        Retire(entry);
        return nullptr;
    }
    return &entry;
}

bool TweenSystem::IsActive(const TweenHandle& handle) {
    return Find(handle) != nullptr;
}

bool TweenSystem::IsPlaying(const TweenHandle& handle) {
    const Entry* entry = Find(handle);
    return entry != nullptr && !entry->paused;
}

double TweenSystem::Elapsed(const TweenHandle& handle) {
    const Entry* entry = Find(handle);
    return entry != nullptr ? entry->elapsed : 0.0;
}

void TweenSystem::Pause(const TweenHandle& handle) {
    if (Entry* entry = Find(handle)) {
        entry->paused = true;
    }
}

void TweenSystem::Resume(const TweenHandle& handle) {
    if (Entry* entry = Find(handle)) {
        entry->paused = false;
    }
}

void TweenSystem::Kill(const TweenHandle& handle) {
    if (Entry* entry = Find(handle)) {
        Retire(*entry);
    }
}

void TweenSystem::Complete(const TweenHandle& handle) {
    Entry* entry = Find(handle);
    if (entry == nullptr) {
        return;
    }
    if (entry->busy) {
        // Finish must not re-enter a runner that is in the middle of a move.
        entry->completeRequested = true;
        return;
    }
    RunGuarded(*entry, [&] { entry->runner->Finish(); });
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) {
        // A const method cannot retire, so tweens whose object is gone are left out of the count
        // instead.
        return slot.entry != nullptr && slot.entry->runner->TargetsPresent();
    }));
}

void TweenSystem::AfterUpdate() {
    ++pass_;
    updating_ = true;
    // Held for the whole loop, so an entry retired by a callback is not destroyed while the loop
    // may still be using it.
    ++depth_;
    const Time& time = engine_.GetTime();
    const double scaled = time.DeltaTime();
    const double unscaled = time.UnscaledDeltaTime();
    // By index: callbacks may play new tweens, which can grow the slot list.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Entry* entry = slots_[i].entry.get();
        // A tween played during this update carries the current pass, so it is skipped even when
        // it lands in a slot further along.
        if (entry != nullptr && entry->pass != pass_) {
            entry->pass = pass_;
            Advance(*entry, entry->unscaledTime ? unscaled : scaled);
        }
    }
    updating_ = false;
    Leave();
}

void TweenSystem::Advance(Entry& entry, double delta) {
    // Tested before the pause, so a paused tween also goes when its object is gone.
    if (!entry.runner->TargetsPresent()) {
        Retire(entry);
        return;
    }
    if (entry.paused) {
        return;
    }
    // Capped at the span: 0.9 plus a frame of 0.3 in a tween of 1 second gives 1.
    entry.elapsed = std::min(entry.elapsed + delta, entry.runner->Clock().Span());
    RunGuarded(entry, [&] { entry.runner->Goto(entry.elapsed); });
}

// Runs the runner, then acts on what its game code asked for meanwhile and on how it ended.
template <class F>
void TweenSystem::RunGuarded(Entry& entry, F&& move) {
    ++depth_;
    entry.busy = true;
    move();
    entry.busy = false;
    // A callback may have killed this tween. The raised depth_ keeps the entry alive, so the flag
    // can still be read here.
    if (!entry.retired) {
        Settle(entry);
    }
    Leave();
}

void TweenSystem::Settle(Entry& entry) {
    if (entry.completeRequested) {
        // Reset before the call below, which comes back through Settle and would otherwise repeat
        // without end.
        entry.completeRequested = false;
        RunGuarded(entry, [&] { entry.runner->Finish(); });
        return;
    }
    // Finish may have jumped ahead, so the time is taken from the runner.
    entry.elapsed = entry.runner->Time();
    if (entry.runner->Finished() || entry.runner->Failed()) {
        Retire(entry);
    }
}

void TweenSystem::Retire(Entry& entry) {
    if (entry.retired) {
        return;
    }
    entry.retired = true;
    Slot& slot = slots_[entry.slot];
    ++slot.generation;
    retired_.push_back(std::move(slot.entry));
    freeSlots_.push_back(entry.slot);
    // Freeing comes last, since it destroys the entry that the reference names.
    if (depth_ == 0) {
        FreeRetired();
    }
}

void TweenSystem::Leave() {
    if (--depth_ == 0) {
        FreeRetired();
    }
}

void TweenSystem::FreeRetired() {
    // Freeing runs destructors of game callbacks, which may kill or play tweens in turn.
    while (!retired_.empty()) {
        // The list is swapped out first, so tweens retired by those destructors land in an empty
        // retired_ and the loop takes them next.
        std::vector<std::unique_ptr<Entry>> freeing;
        freeing.swap(retired_);
    }
}

}  // namespace tf
