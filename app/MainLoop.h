#pragma once

#include <chrono>
#include <functional>

namespace tf {

// Plays frames until the game says stop. On the desktop it loops right here, at most one frame
// per `shortestFrame`, and returns after `done`. In the browser, which must get control back
// after every frame, it returns at once: each frame then runs when the browser draws one, and
// `done` runs after the last.
class MainLoop {
public:
    // One frame; false when it was the last.
    using Frame = std::function<bool()>;

    static void Run(Frame frame, std::chrono::microseconds shortestFrame,
                    std::function<void()> done);
};

}  // namespace tf
