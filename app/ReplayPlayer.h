#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "app/ReplayEvent.h"
#include "platform/core/Math.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

class Scene;

// Plays replay events the way a finger would: each at its time, and between a press and the
// next move or release, one move per frame along the way, so drags begin past the threshold
// just as with a real finger.
class ReplayPlayer {
public:
    // Where the pointer input goes: kind and point in screen pixels of the camera.
    using Sink = std::function<void(UIEventSystem::PointerKind, Vec2)>;

    explicit ReplayPlayer(std::vector<ReplayEvent> events) : events_(std::move(events)) {}

    // Sends what is due by `time` (game seconds since the game started, of the frame about to
    // run), converting world points through the scene's camera.
    void Feed(double time, const Scene& scene, const Sink& sink);
    bool Done() const { return next_ >= events_.size(); }

    // A world point to the screen pixels the camera shows it at (the pixels the game turns back
    // into world points when it digs).
    static Vec2 ToScreen(const ReplayEvent& event, const Scene& scene);

private:
    void MoveAlong(double time, const Scene& scene, const Sink& sink) const;

    std::vector<ReplayEvent> events_;
    std::size_t next_ = 0;
    bool pressed_ = false;
};

}  // namespace tf
