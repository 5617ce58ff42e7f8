#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ReplayEvent.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

class Scene;

// Plays replay events the way a finger would: each at its time, and between a press and the
// next move or release, one move per frame along the way (keys and text typed in between do
// not break the line), so drags begin past the threshold
// just as with a real finger. A finger stays on the screen: every event's point must lie on the
// reference screen when it is due, and the moves in between are kept on it.
class ReplayPlayer {
public:
    // Where the pointer input goes: kind and point in screen pixels of the camera.
    using Sink = std::function<void(UIEventSystem::PointerKind, Vec2)>;
    // Where key and text events go, each when it is due.
    using TypingSink = std::function<void(const ReplayEvent& event)>;
    // What an event off the screen does: a replay file is refused there; a planned finger (the
    // demo) is held at the screen's edge.
    enum class OffScreen { Refuse, KeepOnScreen };

    explicit ReplayPlayer(std::vector<ReplayEvent> events, OffScreen offScreen = OffScreen::Refuse)
        : events_(std::move(events)), offScreen_(offScreen) {}

    // Sends what is due by `time` (the replay clock's reading, real frame seconds since the first
    // game started, of the frame about to run), converting world points through the scene's
    // camera. Stops at an event whose point lies off the screen and fails with what is wrong
    // ("events[3].world: ..."), sending nothing from then on.
    Result<void> Feed(double time, const Scene& scene, const Sink& sink,
                      const TypingSink& typing = {});
    bool Done() const { return next_ >= events_.size(); }

    // A world point to the screen pixels the camera shows it at (the pixels the game turns back
    // into world points when it digs).
    static Vec2 ToScreen(const ReplayEvent& event, const Scene& scene);
    // The point held on the reference screen.
    static Vec2 OntoScreen(Vec2 screen);
    static bool OnScreen(Vec2 screen);

private:
    Problem OffScreenProblem(std::size_t index, Vec2 screen) const;
    void MoveAlong(double time, const Scene& scene, const Sink& sink) const;
    // The pointer events around next_: the last one sent and the next one due.
    std::optional<std::size_t> LastPointerSent() const;
    std::optional<std::size_t> NextPointerDue() const;

    std::vector<ReplayEvent> events_;
    OffScreen offScreen_;
    std::size_t next_ = 0;
    bool pressed_ = false;
    bool stopped_ = false;
};

}  // namespace tf
